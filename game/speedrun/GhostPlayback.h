#pragma once

#include <cstdint>

#include "GhostSample.h"
#include "NUtilVector.h"
#include "POINT.h"

// Where a recorded run was at a course time: between the pair of samples whose times enclose it,
// searched forward from the pair used last. A pure value computation over the samples, so that
// playback can be checked without a running game.
class GhostPlayback
{
public:
	struct Place
	{
		float x = 0.0f;
		float y = 0.0f;
		int32_t facing = 2;
		// The rooms of the pair's samples; x and y are the recorded room-frame pixels, which the
		// ghost's placement moves by the later room's offset from the current one.
		POINT fromRoom{0, 0};
		POINT toRoom{0, 0};
	};

	// For at least one sample. One sample: its place. More: every pair k from the cursor on with
	// time[k] <= elapsed < time[k + 1] is tried in order and the last one that passes is used,
	// interpolated (the facing is the earlier sample's below halfway, else the later's), and the
	// cursor becomes k; when none passes (before the first time, after the last, or the cursor at
	// the last sample) the last sample's place, the cursor kept.
	static Place At(const NUtilVector<GhostSample>& samples, float elapsed, int32_t& cursor);

private:
	static Place OfSample(const GhostSample& sample);
};
