#pragma once

#include <cstdint>

#include "NSoundAsset.h"

// An Ogg Vorbis sound. No decoder is part of the engine: the asset declares no channels, no bits and
// no rate, so its ring holds nothing, and every fill is silence. It always plays as a stream.
class NOggVorbisFile : public NSoundAsset
{
public:
	// Finds the file and checks that it opens; false, logged, when it is missing or will not open.
	bool InitFromFile(const char* path) override;
	// A new streamed sound.
	NAudioInterface* GetAudioInterface() override;

	// Opens the file at its entry and closes it again: true when it could be read.
	bool StreamFromFile();
	// Writes count bytes of silence. True, the data having ended, when asked to stop at the end and
	// something was written; a fill that does not stop has nothing to loop and returns at once.
	bool FillBuffer(void* destination, uint32_t count, bool stopAtEnd);
};
