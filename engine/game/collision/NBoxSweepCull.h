#pragma once

#include <cmath>

#include "NVec3.h"

// A quick and generous test of whether one pass of a sweep can meet the outline a box expands into
// (the box's half size grown by the mover's reach, in the XY plane), so that boxes out of the way are
// passed over without gathering and sweeping their four lines. It never passes over a box the line
// sweeps would meet: besides the pass's segment it covers the contacts the line test finds beyond the
// segment's end, which it does when that end lies within the skin of a side's line (the test reaches
// along the segment's direction to the line), and it keeps a margin for rounding.
class NBoxSweepCull
{
public:
	NBoxSweepCull(const NVec3& start, const NVec3& end, float skin, const NVec3& moverReach);

	// Asked for every box of every pass: most boxes are apart from the segment's bounds and from its
	// end, and are answered here.
	bool MayMeet(const NVec3& centre, const NVec3& halfExtents) const
	{
		const float reachX = halfExtents.x + moverReach.x;
		const float reachY = halfExtents.y + moverReach.y;
		const bool apart = centre.x - reachX > high.x || centre.x + reachX < low.x ||
		                   centre.y - reachY > high.y || centre.y + reachY < low.y;
		const bool endNearSide =
		    std::fabs(end.x - (centre.x - reachX)) <= grow || std::fabs(end.x - (centre.x + reachX)) <= grow ||
		    std::fabs(end.y - (centre.y - reachY)) <= grow || std::fabs(end.y - (centre.y + reachY)) <= grow;
		return (!apart || endNearSide) && MayMeetOutline(centre, reachX, reachY, endNearSide);
	}

private:
	bool MayMeetOutline(const NVec3& centre, float reachX, float reachY, bool endNearSide) const;
	// Whether origin + t travel meets the box for some t in [0, tMax].
	bool Meets(const NVec3& origin, float tMax, const NVec3& boxLow, const NVec3& boxHigh) const;

	NVec3 start;
	NVec3 end;
	NVec3 travel;
	NVec3 moverReach;
	// The skin and a margin for rounding.
	float grow;
	// The segment's bounds, grown.
	NVec3 low;
	NVec3 high;
};
