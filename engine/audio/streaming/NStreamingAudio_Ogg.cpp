/*
 * Connects the file stream to its Ogg asset, which gives the offset to open at and fills the ring.
 */
#include "NStreamingAudio_Ogg.h"

#include "NOggVorbisFile.h"

void NStreamingAudio_Ogg::MsT_InitStream()
{
	ogg = static_cast<NOggVorbisFile*>(GetAsset());
	MsT_OpenSource(ogg->GetEntryOffset());
}

bool NStreamingAudio_Ogg::MsT_ReadSource(void* destination, uint32_t count)
{
	return ogg->FillBuffer(destination, count, stopAtEnd);
}
