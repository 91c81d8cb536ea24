/*
 * Accepts an Ogg file once it is found and opens, then supplies zeroed samples in place of its
 * content.
 */
#include "NOggVorbisFile.h"

#include <cstring>

#include "NLogger.h"
#include "NStreamingAudio_Ogg.h"

namespace
{
void LogFile(const char* path, const char* what)
{
	char line[512];
	snprintf(line, sizeof(line), "NOggVorbisFile: \"%s\": %s", path ? path : "", what);
	NLogger::Log(line);
}
} // namespace

bool NOggVorbisFile::InitFromFile(const char* path)
{
	NSoundAsset::InitFromFile(path);
	// A null path leaves a fresh asset's entrySize at 0 and passes this test, but its source path
	// stays empty, so StreamFromFile refuses it.
	if (entrySize < 0)
	{
		LogFile(path, "not found, refused");
		return false;
	}
	if (!StreamFromFile())
	{
		LogFile(path, "cannot be opened, refused");
		return false;
	}
	LogFile(path, "Ogg Vorbis is not decoded, the sound plays silence");
	return true;
}

bool NOggVorbisFile::StreamFromFile()
{
	FILE* const file = OpenSource(entryOffset);
	if (!file)
		return false;
	fclose(file);
	return true;
}

bool NOggVorbisFile::FillBuffer(void* destination, uint32_t count, bool stopAtEnd)
{
	// Nothing is written, so the end is not reported even with stopAtEnd set.
	if (count == 0)
		return false;
	memset(destination, 0, count);
	return stopAtEnd;
}

NAudioInterface* NOggVorbisFile::GetAudioInterface()
{
	return new NStreamingAudio_Ogg();
}
