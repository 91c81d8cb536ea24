#pragma once

#include <cstdint>
#include <cstdio>

#include "QELTAudioFormat.h"

class NContentReader;

// The RIFF/WAVE header of a PCM sound: the "fmt " chunk's fields and the "data" chunk's size, read
// from a file found through the stream manager, or written ahead of the samples of a new file.
class NWaveFileHeader
{
public:
	char riffId[4] = {};
	uint32_t riffSize = 0;
	char waveId[4] = {};
	char fmtId[4] = {};
	uint32_t fmtSize = 0;
	uint16_t formatTag = 0;
	uint16_t channels = 0;
	uint32_t samplesPerSecond = 0;
	uint32_t bytesPerSecond = 0;
	uint16_t blockAlign = 0;
	uint16_t bitsPerSample = 0;
	char dataId[4] = {};
	uint32_t dataSize = 0;

	// Reads the header of a content file. With fileOut, the open file, standing at the first sample
	// byte, is handed to the caller. A file that is missing or no usable WAV is logged and refused:
	// false, with the header and fileOut untouched.
	bool LoadWAVHeader(const char* path, FILE** fileOut = nullptr);
	// Reads the header from the reader's position, never past its end: the RIFF and WAVE words
	// (not checked), then chunks skipped by their stated size up to "fmt ", its 16 bytes of fields
	// (a longer chunk is skipped to its end), then chunks up to "data" and its size. False, with the
	// reason, when either chunk is missing or the format has no channels, bits or rate.
	bool LoadWAVHeaderFromFile(NContentReader& file, const char*& problem);

	// Fills every field for PCM samples of the format, dataBytes of them.
	void SetPCMFormat(const QELTAudioFormat& format, uint32_t dataBytes);
	// Writes a new file: this header, then dataSize bytes of samples and the pad byte an odd data
	// chunk needs. The file replaces any old one only once it is complete.
	bool SaveWAV(const char* path, const void* samples) const;

	QELTAudioFormat GetFormat() const;

private:
	static bool FindChunk(NContentReader& file, const char* id, char* foundId, uint32_t& size);
	bool ReadFormatFields(NContentReader& file);
};
