/*
 * Streams a WAV asset's samples, handing the asset the file this sound opened.
 */
#include "NStreamingAudio_Wave.h"

#include "NWaveFile.h"
#include "QELTAudioBuffer.h"

void NStreamingAudio_Wave::MsT_InitStream()
{
	wav = static_cast<NWaveFile*>(GetAsset());
	// With data starting at 44 and a ring of 1000 bytes, reading goes on at 1044.
	int64_t const next = (int64_t)wav->GetDataStart() + GetRing()->GetSize();
	MsT_OpenSource(next);
	if (next >= (int64_t)wav->GetDataStart() + wav->GetDataLength())
		MsT_SourceEnded(0, 0);
}

void NStreamingAudio_Wave::MsT_RewindSource()
{
	fseeko(file, wav->GetDataStart(), SEEK_SET);
}

bool NStreamingAudio_Wave::MsT_ReadSource(void* destination, uint32_t count)
{
	return wav->FillBuffer(destination, count, stopAtEnd, file);
}
