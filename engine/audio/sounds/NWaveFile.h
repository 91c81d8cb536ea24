#pragma once

#include <cstdio>

#include "NSoundAsset.h"
#include "NWaveFileHeader.h"

// A RIFF/WAVE PCM sound. In memory, the buffer holds the "data" chunk, cut to what the file's entry
// holds. Streamed, the buffer is a ring of the stream length that holds the first of the samples,
// which run to the end of the file's entry, and the music thread reads on from there. The file
// opened to read it stays open from InitFromFile to PostInitBuffer.
class NWaveFile : public NSoundAsset
{
public:
	NWaveFile();
	~NWaveFile() override;

	// Reads the header and notes where the samples start; false (logged) when the file is missing
	// or no usable WAV.
	bool InitFromFile(const char* path) override;
	// Reads the samples into the first region, silence after their end.
	void PreFillBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength) override;
	// Unlocks and rewinds the buffer, then closes the file.
	void PostInitBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength) override;
	// A new in-memory sound, or streamed sound when streaming.
	NAudioInterface* GetAudioInterface() override;
	uint32_t GetBufferSize_Memory() override;
	// The stream length of the format, for formats the mixer plays (1 or 2 channels of 8 or 16 bits)
	// at up to MAX_STREAM_RATE. Others stream silence from an empty ring, logged: the header is
	// outside input, and a ring sized from an absurd one would take gigabytes.
	uint32_t GetBufferSize_Stream() override;

	static const uint32_t MAX_STREAM_RATE = 384000;

	// Reads the header of a content file into this asset's; with fileOut, hands over the open
	// file at its first sample byte.
	bool LoadWAV(const char* path, FILE** fileOut = nullptr);
	// Copies count bytes of samples from the file into destination, going on from the data's
	// start whenever its end is reached. At the end with stopAtEnd set, or when no data is left to
	// read (an empty chunk, a position past its end, a short read), the rest becomes silence and
	// the answer is true; otherwise false.
	bool FillBuffer(void* destination, uint32_t count, bool stopAtEnd, FILE* from);

	const NWaveFileHeader& GetHeader() const { return header; }
	FILE* GetFile() const { return file; }
	int GetDataStart() const { return dataStart; }
	int GetDataLength() const { return dataLength; }

private:
	void CloseFile();
	// Rewinds the file to the data's start and fills the rest with silence; answers true.
	bool EndInSilence(unsigned char* target, uint32_t count, FILE* from);

	FILE* file = nullptr;
	NWaveFileHeader header;
};
