#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "NOfflineAudio.h"

// The left channel of the offline device's next blocks, for sounds that play the same on both
// channels: the right one must match it.
inline std::vector<int> OfflineHeard(NOfflineAudio& device, uint32_t blocks)
{
	std::vector<uint8_t> bytes;
	device.Render(blocks, bytes);
	std::vector<int> left;
	for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
	{
		int const l = (int16_t)(uint16_t)(bytes[at] | bytes[at + 1] << 8);
		int const r = (int16_t)(uint16_t)(bytes[at + 2] | bytes[at + 3] << 8);
		EXPECT_EQ(l, r) << "frame " << at / 4;
		left.push_back(l);
	}
	return left;
}
