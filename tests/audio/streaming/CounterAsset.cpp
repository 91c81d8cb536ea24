/*
 * Produces the counting samples of a test stream and checks sequences of them for breaks. The
 * load-time fill and the stream's refills draw on one shared position, so the count runs on
 * between them until Rewind.
 */
#include "CounterAsset.h"

#include "CounterStream.h"
#include "NAudioMgr.h"

CounterAsset::CounterAsset(const std::string& name, CallRecord& record) : name(name), record(record)
{
	format.channels = 1;
	format.bitsPerSample = 16;
	format.samplesPerSecond = 44100;
}

void CounterAsset::PreFillBuffer(void* first, uint32_t firstLength, void*, uint32_t)
{
	// The second part is ignored, so the load-time fill must come as one piece.
	Fill(first, firstLength);
}

NAudioInterface* CounterAsset::GetAudioInterface()
{
	return new CounterStream(*this, name, record);
}

void CounterAsset::Fill(void* destination, uint32_t count)
{
	unsigned char* const bytes = static_cast<unsigned char*>(destination);
	// Writes whole samples, low byte first; an odd last byte is left untouched.
	for (uint32_t at = 0; at + 2 <= count; at += 2)
	{
		uint16_t const value = (uint16_t)Value(position++);
		bytes[at] = (unsigned char)(value & 0xFF);
		bytes[at + 1] = (unsigned char)(value >> 8);
	}
	// Rewind does not reset this total, so it keeps growing when the source starts over.
	written += count / 2;
}

size_t CounterAsset::FirstBreak(const std::vector<int>& values)
{
	for (size_t i = 1; i < values.size(); ++i)
	{
		// After 30000 comes 30000 % 30000 + 1 = 1, so the wrap is not a break.
		if (values[i] != values[i - 1] % PERIOD + 1)
			return i;
	}
	return values.size();
}

CounterStream* LoadCounter(const char* name, CallRecord& record, NHashedString group)
{
	NAudioInterface* const sound = NAudioMgr::GetInstance()->LoadSoundFromAsset(
	    new CounterAsset(name, record), nullptr, NHashedString(name), group, true);
	return static_cast<CounterStream*>(sound);
}
