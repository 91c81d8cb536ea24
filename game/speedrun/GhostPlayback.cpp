/*
 * Turns recorded samples and a course time into a place, interpolating position within the
 * enclosing pair. The caller keeps the cursor between calls, which lets the search skip earlier
 * pairs.
 */
#include "GhostPlayback.h"

GhostPlayback::Place GhostPlayback::OfSample(const GhostSample& sample)
{
	Place place;
	place.x = sample.x;
	place.y = sample.y;
	place.facing = sample.facing;
	place.fromRoom = place.toRoom = POINT{sample.roomX, sample.roomY};
	return place;
}

GhostPlayback::Place GhostPlayback::At(const NUtilVector<GhostSample>& samples, float elapsed,
                                       int32_t& cursor)
{
	const int32_t count = (int32_t)samples.count;
	// The fallback when no pair matches; it reads index count - 1, so samples must not be empty.
	Place place = OfSample(samples[count - 1]);
	for (int32_t k = cursor > 0 ? cursor : 0; k < count - 1; ++k)
	{
		const GhostSample& from = samples[k];
		const GhostSample& to = samples[k + 1];
		if (!(from.time <= elapsed && elapsed < to.time))
			continue;
		// The test above guarantees from.time < to.time, so the divisor is positive and f lies
		// from 0 up to 1. Times 2.0 and 2.5 with elapsed 2.1 give f = 0.2.
		const float f = (elapsed - from.time) / (to.time - from.time);
		place.x = from.x + (to.x - from.x) * f;
		place.y = from.y + (to.y - from.y) * f;
		place.facing = f < 0.5f ? from.facing : to.facing;
		place.fromRoom = POINT{from.roomX, from.roomY};
		place.toRoom = POINT{to.roomX, to.roomY};
		cursor = k;
	}
	return place;
}
