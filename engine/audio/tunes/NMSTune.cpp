/*
 * Loads a tune from its binary file and saves it back. Reading goes strictly in file order:
 * header, four voices, event count, 12-byte records, and a loop index where the version has one. A
 * header cut short fails the load, while missing events are logged and the rest kept. Saving
 * writes the layout with enable bytes and loop index, whichever layout was read.
 */
#include "NMSTune.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "NAtomicFile.h"
#include "NContentReader.h"
#include "NFileHelpers.h"
#include "NLogger.h"

namespace
{
const int RECORD_BYTES = 12;
const int32_t WRITTEN_MAJOR = 1;
const int32_t WRITTEN_SUB_VERSION = 1;
const char WRITTEN_TAG[4] = {'Z', 'N', 'M', 'S'};
// The two older status codes of the noise modes.
const uint8_t OLD_STATUS_NOISE = 0x88;
const uint8_t OLD_STATUS_DRUM = 0x89;

void LogProblem(const char* path, const char* problem)
{
	char line[512];
	snprintf(line, sizeof(line), "NMSTune: \"%s\": %s", path ? path : "", problem);
	NLogger::Log(line);
}

uint32_t Clamped(uint32_t value, uint32_t highest)
{
	return value < highest ? value : highest;
}

NMSEvent EventFromRecord(const unsigned char* record)
{
	NMSEvent event;
	uint32_t const timeBits = LoadLittleU32(record);
	memcpy(&event.time, &timeBits, sizeof(event.time));
	event.status = record[4];
	// The synthesizer takes the voice as status less 0x80, so 0x88 and 0x89 would be voices 8 and
	// 9 and their events skipped; both become voice 3 codes here.
	if (event.status == OLD_STATUS_NOISE)
		event.status = NMSEvent::STATUS_NOISE;
	else if (event.status == OLD_STATUS_DRUM)
		event.status = NMSEvent::STATUS_DRUM;
	event.note = record[5];
	event.velocity = record[6];
	event.bend = record[7];
	event.control = record[8];
	return event;
}

void StoreRecord(unsigned char* record, const NMSEvent& event)
{
	uint32_t timeBits = 0;
	memcpy(&timeBits, &event.time, sizeof(timeBits));
	StoreLittleU32(record, timeBits);
	record[4] = event.status;
	record[5] = event.note;
	record[6] = event.velocity;
	record[7] = event.bend;
	record[8] = event.control;
}
} // namespace

NMSTune::NMSTune()
{
	for (int v = 0; v < VOICES; ++v)
	{
		volume[v] = MAX_VOLUME;
		duty[v] = 2;
	}
}

NMSTune::NMSTune(const char* path, int priority, uint8_t mask) : NMSTune()
{
	// Priority and mask are set before Read, which replaces the mask when the file carries enable
	// bytes; without them the caller's mask stands.
	this->priority = priority;
	voiceMask = mask;
	loaded = Read(path);
}

bool NMSTune::Read(const char* path)
{
	NContentReader file(path);
	if (!path || !file.IsOpen())
	{
		LogProblem(path, "not found, not loaded");
		return false;
	}
	char tag[4];
	int32_t major = 0;
	int32_t subVersion = 0;
	int32_t count = 0;
	bool const headed = file.Read(tag, 4) && file.ReadI32(major) && file.ReadI32(subVersion);
	bool const withEnables = IsVersion(major, subVersion, 1, 1);
	if (!headed || !ReadVoices(file, withEnables) || !file.ReadI32(count))
	{
		LogProblem(path, "header cut short, not loaded");
		return false;
	}
	ReadEvents(file, count, path);
	int32_t loop = -1;
	if (withEnables && file.ReadI32(loop))
		loopEvent = loop;
	// With 10 events, 0 to 9 are kept and 10 becomes -1, which the synthesizer plays as a loop to
	// the first event.
	if (loopEvent < 0 || loopEvent >= (int32_t)events.count)
		loopEvent = -1;
	return true;
}

bool NMSTune::ReadVoices(NContentReader& file, bool withEnables)
{
	uint8_t mask = 0;
	for (int v = 0; v < VOICES; ++v)
	{
		uint32_t storedVolume = 0;
		uint32_t storedDuty = 0;
		uint8_t enable = 0;
		if (!file.ReadU32(storedVolume) || !file.ReadU32(storedDuty) || (withEnables && !file.ReadU8(enable)))
			return false;
		// Kept in range here, so the synthesizer's sums stay within its output.
		volume[v] = Clamped(storedVolume, MAX_VOLUME);
		duty[v] = Clamped(storedDuty, MAX_DUTY);
		// Any byte but 0 enables its own voice; it never spills into the next voice's bit.
		mask |= (uint8_t)((enable != 0) << v);
	}
	if (withEnables)
		voiceMask = mask;
	return true;
}

void NMSTune::ReadEvents(NContentReader& file, int32_t count, const char* path)
{
	if (count <= 0)
		return;
	// The count is believed only as far as the file holds records; the last may be cut short.
	int64_t const present = (file.Remaining() + RECORD_BYTES - 1) / RECORD_BYTES;
	// With 30 bytes left, present is 3: two whole records and one of 6 bytes. A count of 100 is
	// then cut to 3, so a false count cannot force a huge allocation.
	uint32_t const kept = (uint32_t)(count < present ? count : present);
	if ((int64_t)count * RECORD_BYTES > file.Remaining())
	{
		char problem[128];
		snprintf(problem, sizeof(problem), "cut short, %d events announced and room for %d", count,
		         (int)(file.Remaining() / RECORD_BYTES));
		LogProblem(path, problem);
	}
	events.setSize(kept);
	for (uint32_t i = 0; i < kept; ++i)
	{
		// Zeroed for each event, so the missing bytes of a cut record lack the VALID bit and count
		// for nothing.
		unsigned char record[RECORD_BYTES] = {};
		int64_t const available = file.Remaining();
		file.Read(record, available < RECORD_BYTES ? available : RECORD_BYTES);
		events[i] = EventFromRecord(record);
	}
}

bool NMSTune::SaveToFile(const char* path) const
{
	size_t const voiceBytes = 9;
	// The size must match what the steps below store: 12 + 36 + 4 + 4 = 56 bytes plus 12 per
	// event, so 80 for two events. The zero fill also supplies the last three bytes of each
	// record, which StoreRecord leaves alone.
	std::vector<unsigned char> bytes(12 + VOICES * voiceBytes + 4 + events.count * RECORD_BYTES + 4, 0);
	unsigned char* at = bytes.data();
	memcpy(at, WRITTEN_TAG, 4);
	StoreLittleU32(at + 4, (uint32_t)WRITTEN_MAJOR);
	StoreLittleU32(at + 8, (uint32_t)WRITTEN_SUB_VERSION);
	at += 12;
	for (int v = 0; v < VOICES; ++v, at += voiceBytes)
	{
		StoreLittleU32(at, volume[v]);
		StoreLittleU32(at + 4, duty[v]);
		at[8] = (voiceMask >> v) & 1;
	}
	StoreLittleU32(at, events.count);
	at += 4;
	for (const NMSEvent& event : events)
	{
		StoreRecord(at, event);
		at += RECORD_BYTES;
	}
	// A loop event of -1 is stored as 0xFFFFFFFF and reads back as -1.
	StoreLittleU32(at, (uint32_t)loopEvent);
	NAtomicFile atomic;
	FILE* const file = atomic.Open(path);
	if (!file)
		return false;
	if (fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
	{
		atomic.Abandon();
		return false;
	}
	return atomic.Commit();
}
