/*
 * Opens a WAV file, works out which of its bytes are samples, and sizes and fills the sound's
 * buffer. InitFromFile has to succeed first, as it sets the file, dataStart, dataLength and format
 * that the size and fill methods read. PreFillBuffer then copies the first samples, and
 * PostInitBuffer closes the file. FillBuffer keeps its place only in the read position of the file
 * it is given, so successive calls carry on where the last one ended.
 */
#include "NWaveFile.h"

#include <cstdio>
#include <cstring>

#include "NLogger.h"
#include "NSound.h"
#include "NStreamingAudio_Wave.h"

NWaveFile::NWaveFile() {}

NWaveFile::~NWaveFile()
{
	CloseFile();
}

void NWaveFile::CloseFile()
{
	if (file)
		fclose(file);
	// Cleared so that the destructor, which runs after PostInitBuffer has closed the file, does
	// not close it twice.
	file = nullptr;
}

bool NWaveFile::LoadWAV(const char* path, FILE** fileOut)
{
	return header.LoadWAVHeader(path, fileOut);
}

bool NWaveFile::InitFromFile(const char* path)
{
	NSoundAsset::InitFromFile(path);
	if (!LoadWAV(path, &file))
		return false;
	dataStart = (int)ftello(file);
	// Counts from the first sample to the entry's end: an entry at 1000 of 5044 bytes with samples
	// from 1044 gives 6044 - 1044 = 5000.
	dataLength = entryOffset + entrySize - dataStart;
	format = header.GetFormat();
	return true;
}

uint32_t NWaveFile::GetBufferSize_Memory()
{
	// The chunk's stated size is only believed as far as the entry holds bytes.
	uint32_t const held = dataLength > 0 ? (uint32_t)dataLength : 0;
	return header.dataSize < held ? header.dataSize : held;
}

uint32_t NWaveFile::GetBufferSize_Stream()
{
	bool const playable = (format.channels == 1 || format.channels == 2) &&
	                      (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
	                      format.samplesPerSecond <= MAX_STREAM_RATE;
	if (playable)
		return NSoundAsset::GetBufferSize_Stream();
	char line[300];
	snprintf(line, sizeof(line),
	         "NWaveFile: %u channels of %u bits at %u Hz cannot be streamed, the sound plays silence",
	         format.channels, format.bitsPerSample, format.samplesPerSecond);
	NLogger::Log(line);
	return 0;
}

bool NWaveFile::EndInSilence(unsigned char* target, uint32_t count, FILE* from)
{
	fseeko(from, dataStart, SEEK_SET);
	memset(target, 0, count);
	return true;
}

bool NWaveFile::FillBuffer(void* destination, uint32_t count, bool stopAtEnd, FILE* from)
{
	unsigned char* target = static_cast<unsigned char*>(destination);
	for (;;)
	{
		int64_t const remaining = (int64_t)dataStart + dataLength - ftello(from);
		// Nothing left to read (an empty chunk, a position past the end): silence, never a loop.
		if (remaining <= 0)
			return EndInSilence(target, count, from);
		// With 100 bytes of data and a count of 250, a looping fill from the start reads 100, 100
		// and 50 and answers false; with stopAtEnd it reads 100, clears 150 and answers true.
		uint32_t const step = remaining < (int64_t)count ? (uint32_t)remaining : count;
		size_t const got = fread(target, 1, step, from);
		target += got;
		count -= (uint32_t)got;
		if (got < step)
			return EndInSilence(target, count, from);
		// Tested before count, so a fill ending exactly at the data's end still rewinds, and with
		// stopAtEnd reports the end at once.
		if ((int64_t)step == remaining)
		{
			if (stopAtEnd)
				return EndInSilence(target, count, from);
			// The data goes on from its start: a fill that does not stop loops the sound seamlessly.
			fseeko(from, dataStart, SEEK_SET);
		}
		if (count == 0)
			return false;
	}
}

void NWaveFile::PreFillBuffer(void* first, uint32_t firstLength, void*, uint32_t)
{
	if (first && file)
		FillBuffer(first, firstLength, true, file);
}

void NWaveFile::PostInitBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength)
{
	NSoundAsset::PostInitBuffer(first, firstLength, second, secondLength);
	CloseFile();
}

NAudioInterface* NWaveFile::GetAudioInterface()
{
	if (stream)
		return new NStreamingAudio_Wave();
	return new NSound();
}
