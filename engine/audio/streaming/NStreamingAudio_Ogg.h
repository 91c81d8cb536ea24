#pragma once

#include "NStreamingAudio_File.h"

class NOggVorbisFile;

// An Ogg Vorbis file streamed while it plays. Without a decoder its ring holds nothing and it is
// silent, looping or not.
class NStreamingAudio_Ogg : public NStreamingAudio_File
{
public:
	// Opens the file at its entry.
	void MsT_InitStream() override;

protected:
	bool MsT_ReadSource(void* destination, uint32_t count) override;

private:
	NOggVorbisFile* ogg = nullptr;
};
