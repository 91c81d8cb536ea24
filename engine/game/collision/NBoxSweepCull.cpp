#include "NBoxSweepCull.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
// Far more than the rounding of the line sweeps at the coordinates of a map.
const float AbsoluteMargin = 0.01f;
const float RelativeMargin = 1e-5f;
} // namespace

NBoxSweepCull::NBoxSweepCull(const NVec3& start, const NVec3& end, float skin, const NVec3& moverReach)
    : start(start), end(end), travel(end - start), moverReach(moverReach)
{
	const float margin = AbsoluteMargin + RelativeMargin * (std::fabs(start.x) + std::fabs(start.y) +
	                                                        std::fabs(travel.x) + std::fabs(travel.y));
	grow = skin + margin;
	low = NVec3(std::min(start.x, end.x) - grow, std::min(start.y, end.y) - grow, 0.0f);
	high = NVec3(std::max(start.x, end.x) + grow, std::max(start.y, end.y) + grow, 0.0f);
}

// The segment through the grown outline, or, from an end within the skin of a side, the way on
// beyond the end.
bool NBoxSweepCull::MayMeetOutline(const NVec3& centre, float reachX, float reachY, bool endNearSide) const
{
	const NVec3 boxLow(centre.x - reachX - grow, centre.y - reachY - grow, 0.0f);
	const NVec3 boxHigh(centre.x + reachX + grow, centre.y + reachY + grow, 0.0f);
	return Meets(start, 1.0f, boxLow, boxHigh) ||
	       (endNearSide && Meets(end, std::numeric_limits<float>::infinity(), boxLow, boxHigh));
}

// The slab test on the two axes of the plane.
bool NBoxSweepCull::Meets(const NVec3& origin, float tMax, const NVec3& boxLow, const NVec3& boxHigh) const
{
	float first = 0.0f;
	float last = tMax;
	const float origins[2] = {origin.x, origin.y};
	const float directions[2] = {travel.x, travel.y};
	const float lows[2] = {boxLow.x, boxLow.y};
	const float highs[2] = {boxHigh.x, boxHigh.y};
	for (int axis = 0; axis < 2; ++axis)
	{
		if (directions[axis] == 0.0f)
		{
			if (origins[axis] < lows[axis] || origins[axis] > highs[axis])
			{
				return false;
			}
			continue;
		}
		float enter = (lows[axis] - origins[axis]) / directions[axis];
		float leave = (highs[axis] - origins[axis]) / directions[axis];
		if (enter > leave)
		{
			std::swap(enter, leave);
		}
		first = std::max(first, enter);
		last = std::min(last, leave);
		if (first > last)
		{
			return false;
		}
	}
	return true;
}
