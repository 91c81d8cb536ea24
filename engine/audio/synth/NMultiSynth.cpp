/*
 * Supplies the stream of the multi synth asset, sized by BufferLen_Samples.
 */
#include "NMultiSynth.h"

#include "NStreamingAudio_NMS.h"

NMultiSynth::NMultiSynth() : NSynthAsset("NMultiSynth") {}

NStreamingAudio* NMultiSynth::MakeStream()
{
	return new NStreamingAudio_NMS(BufferLen_Samples());
}
