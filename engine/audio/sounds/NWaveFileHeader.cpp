/*
 * Parses a WAV header into fields, or builds those fields from a format and writes them out ahead
 * of samples. Loading walks the file once, front to back: the RIFF words, the "fmt " chunk, then
 * the "data" chunk, which leaves the reader at the first sample byte. Saving goes the other way:
 * SaveWAV writes the fields as they stand, so SetPCMFormat or a successful load has to come first.
 */
#include "NWaveFileHeader.h"

#include <cstring>

#include "NAtomicFile.h"
#include "NContentReader.h"
#include "NFileHelpers.h"
#include "NLogger.h"

namespace
{
// The "fmt " fields this reader takes; a longer chunk carries extensions it skips.
const uint32_t FMT_FIELDS_SIZE = 16;
const int HEADER_BYTES = 44;

void LogRefusal(const char* path, const char* problem)
{
	char line[512];
	snprintf(line, sizeof(line), "NWaveFile: \"%s\": %s, refused", path ? path : "", problem);
	NLogger::Log(line);
}
} // namespace

bool NWaveFileHeader::LoadWAVHeader(const char* path, FILE** fileOut)
{
	NContentReader file(path);
	if (!path || !file.IsOpen())
	{
		LogRefusal(path, "not found");
		return false;
	}
	// Parsed into a temporary and copied over only on success, so a refused file cannot leave this
	// header half overwritten.
	NWaveFileHeader read;
	const char* problem = nullptr;
	if (!read.LoadWAVHeaderFromFile(file, problem))
	{
		LogRefusal(path, problem);
		return false;
	}
	*this = read;
	if (fileOut)
		*fileOut = file.Release();
	return true;
}

bool NWaveFileHeader::FindChunk(NContentReader& file, const char* id, char* foundId, uint32_t& size)
{
	// Each chunk header passed overwrites foundId and size, so on success they describe the chunk
	// that matched and the reader stands at its first content byte. A failed read ends the search,
	// which is how the end of the file is noticed.
	while (file.Read(foundId, 4) && file.ReadU32(size))
	{
		if (memcmp(foundId, id, 4) == 0)
			return true;
		if (!file.Skip(size))
			return false;
	}
	return false;
}

bool NWaveFileHeader::ReadFormatFields(NContentReader& file)
{
	// The reads follow the byte order of the chunk, and the first that fails stops the rest. A
	// chunk of 18 bytes has its last 2 skipped, so that the search for "data" starts at the next
	// chunk header.
	return file.ReadU16(formatTag) && file.ReadU16(channels) && file.ReadU32(samplesPerSecond) &&
	       file.ReadU32(bytesPerSecond) && file.ReadU16(blockAlign) && file.ReadU16(bitsPerSample) &&
	       (fmtSize <= FMT_FIELDS_SIZE || file.Skip(fmtSize - FMT_FIELDS_SIZE));
}

bool NWaveFileHeader::LoadWAVHeaderFromFile(NContentReader& file, const char*& problem)
{
	// The conditions do the reading themselves, so their order is the order of the file, and each
	// failure names the step that stopped. The last test sees fields that have all been read.
	if (!file.Read(riffId, 4) || !file.ReadU32(riffSize) || !file.Read(waveId, 4))
		problem = "shorter than a RIFF header";
	else if (!FindChunk(file, "fmt ", fmtId, fmtSize))
		problem = "no \"fmt \" chunk";
	else if (!ReadFormatFields(file))
		problem = "\"fmt \" chunk cut short";
	else if (!FindChunk(file, "data", dataId, dataSize))
		problem = "no \"data\" chunk";
	else if (channels == 0 || bitsPerSample == 0 || samplesPerSecond == 0)
		problem = "no channels, bits or rate";
	else
		return true;
	return false;
}

void NWaveFileHeader::SetPCMFormat(const QELTAudioFormat& format, uint32_t dataBytes)
{
	memcpy(riffId, "RIFF", 4);
	memcpy(waveId, "WAVE", 4);
	memcpy(fmtId, "fmt ", 4);
	memcpy(dataId, "data", 4);
	fmtSize = FMT_FIELDS_SIZE;
	formatTag = 1;
	channels = (uint16_t)format.channels;
	samplesPerSecond = format.samplesPerSecond;
	// Bytes in one frame across all channels: 2 channels of 16 bits give 2 * 2 = 4, and at 44100
	// Hz bytesPerSecond becomes 176400.
	blockAlign = (uint16_t)(format.channels * (format.bitsPerSample / 8));
	bytesPerSecond = samplesPerSecond * blockAlign;
	bitsPerSample = (uint16_t)format.bitsPerSample;
	dataSize = dataBytes;
	// The RIFF size leaves out its own 8-byte id and size but counts the pad byte: 5 data bytes
	// give 36 + 5 + 1 = 42, in a file of 50 bytes.
	riffSize = HEADER_BYTES - 8 + dataSize + (dataSize & 1);
}

bool NWaveFileHeader::SaveWAV(const char* path, const void* samples) const
{
	// Each field is stored at its fixed offset rather than copying the object whole, so neither
	// the host's byte order nor padding between members reaches the file.
	unsigned char header[HEADER_BYTES];
	memcpy(header, riffId, 4);
	StoreLittleU32(header + 4, riffSize);
	memcpy(header + 8, waveId, 4);
	memcpy(header + 12, fmtId, 4);
	StoreLittleU32(header + 16, fmtSize);
	StoreLittleU16(header + 20, formatTag);
	StoreLittleU16(header + 22, channels);
	StoreLittleU32(header + 24, samplesPerSecond);
	StoreLittleU32(header + 28, bytesPerSecond);
	StoreLittleU16(header + 32, blockAlign);
	StoreLittleU16(header + 34, bitsPerSample);
	memcpy(header + 36, dataId, 4);
	StoreLittleU32(header + 40, dataSize);
	NAtomicFile atomic;
	FILE* const file = atomic.Open(path);
	if (!file)
		return false;
	const char pad = 0;
	// The samples buffer must hold at least dataSize bytes. Any short write makes the whole save
	// fail.
	bool const written = fwrite(header, 1, HEADER_BYTES, file) == HEADER_BYTES &&
	                     fwrite(samples, 1, dataSize, file) == dataSize &&
	                     ((dataSize & 1) == 0 || fwrite(&pad, 1, 1, file) == 1);
	if (!written)
	{
		atomic.Abandon();
		return false;
	}
	return atomic.Commit();
}

QELTAudioFormat NWaveFileHeader::GetFormat() const
{
	QELTAudioFormat format;
	format.channels = channels;
	format.bitsPerSample = bitsPerSample;
	format.samplesPerSecond = samplesPerSecond;
	return format;
}
