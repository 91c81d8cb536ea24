#include "NMultiSynth.h"

#include "NLogger.h"
#include "NStreamingAudio_NMS.h"

NMultiSynth::NMultiSynth()
{
	format.channels = 1;
	format.bitsPerSample = 16;
	format.samplesPerSecond = NStreamingAudio_NMS::SAMPLE_RATE;
}

NAudioInterface* NMultiSynth::GetAudioInterface()
{
	if (!stream)
	{
		NLogger::Log("NMultiSynth: the synthesizer plays only streamed, not loaded");
		return nullptr;
	}
	return new NStreamingAudio_NMS(BufferLen_Samples());
}
