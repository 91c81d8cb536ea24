#pragma once

#include "NSynthAsset.h"

// The asset behind the square-wave player.
class NPCSpeaker : public NSynthAsset
{
public:
	NPCSpeaker();

protected:
	// A new player with a work buffer of one sample per ring sample.
	NStreamingAudio* MakeStream() override;
};
