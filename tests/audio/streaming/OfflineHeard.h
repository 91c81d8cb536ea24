#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MixerOutput.h"
#include "NOfflineAudio.h"

// The left channel of the offline device's next blocks, for sounds that play the same on both
// channels: the right one must match it.
inline std::vector<int> OfflineHeard(NOfflineAudio& device, uint32_t blocks)
{
	std::vector<uint8_t> bytes;
	device.Render(blocks, bytes);
	std::vector<int> left;
	for (const MixerOutput::Frame& frame : MixerOutput::Frames(bytes.data(), bytes.size()))
	{
		EXPECT_EQ(frame.left, frame.right) << "frame " << left.size();
		left.push_back(frame.left);
	}
	return left;
}
