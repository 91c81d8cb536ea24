/*
 * Names the square-wave asset and sizes its player in samples.
 */
#include "NPCSpeaker.h"

#include "NStreamingAudio_PCS.h"

NPCSpeaker::NPCSpeaker() : NSynthAsset("NPCSpeaker") {}

NStreamingAudio* NPCSpeaker::MakeStream()
{
	return new NStreamingAudio_PCS(BufferLen_Samples());
}
