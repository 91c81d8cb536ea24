#pragma once

#include <cstdint>

// Which of the audio manager's volumes scales a synthesizer tune: the music volume, the effect
// volume, or (any other value) none.
enum NMSTuneUsage : uint32_t
{
	NMS_USAGE_UNSCALED = 0,
	NMS_USAGE_MUSIC = 1,
	NMS_USAGE_EFFECT = 2
};
