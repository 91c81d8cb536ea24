/*
 * Fixes the output format of the synthesizer assets and passes a request for a sound to the
 * subclass's MakeStream when the asset is streamed.
 */
#include "NSynthAsset.h"

#include <cstdio>

#include "NLogger.h"
#include "NStreamingAudio.h"

NSynthAsset::NSynthAsset(const char* kind) : kind(kind)
{
	format.channels = 1;
	format.bitsPerSample = 16;
	format.samplesPerSecond = SAMPLE_RATE;
}

NAudioInterface* NSynthAsset::GetAudioInterface()
{
	if (!stream)
	{
		char line[200];
		snprintf(line, sizeof(line), "%s: the synthesizer plays only streamed, not loaded", kind);
		NLogger::Log(line);
		return nullptr;
	}
	return MakeStream();
}
