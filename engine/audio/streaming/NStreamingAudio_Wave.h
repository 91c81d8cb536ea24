#pragma once

#include "NStreamingAudio_File.h"

class NWaveFile;

// A WAV file streamed from its pack or folder while it plays, so long music needs little memory.
class NStreamingAudio_Wave : public NStreamingAudio_File
{
public:
	// Opens the file just past the samples loading put in the ring. Data shorter than the ring is
	// all in it already: the stream has ended from the start.
	void MsT_InitStream() override;

protected:
	void MsT_RewindSource() override;
	bool MsT_ReadSource(void* destination, uint32_t count) override;

private:
	NWaveFile* wav = nullptr;
};
