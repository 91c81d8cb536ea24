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
		return MayMeetBounds(centre, halfExtents.x + moverReach.x, halfExtents.y + moverReach.y);
	}


	// A line as the cull sees it: an axis-aligned line is its own degenerate box, so the box rules
	// hold for it as they stand; a slanted one is always kept, since the end's distance from its line
	// is not the distance from its bounds' sides. Worked out once for a line that stays.
	struct LineBox
	{
		explicit LineBox(const NVec3& p0, const NVec3& p1)
		    : slanted(p0.x != p1.x && p0.y != p1.y), centre((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f, 0.0f),
		      reachX(std::fabs(p1.x - p0.x) * 0.5f), reachY(std::fabs(p1.y - p0.y) * 0.5f)
		{
		}
		LineBox() = default;

		bool slanted = true;
		NVec3 centre;
		float reachX = 0.0f;
		float reachY = 0.0f;
	};

	// Asked for every expanded line of every pass.
	bool MayMeetLine(const LineBox& line) const
	{
		return line.slanted || MayMeetBounds(line.centre, line.reachX, line.reachY);
	}

private:
	bool MayMeetBounds(const NVec3& centre, float reachX, float reachY) const
	{
		const bool apart = centre.x - reachX > high.x || centre.x + reachX < low.x ||
		                   centre.y - reachY > high.y || centre.y + reachY < low.y;
		const bool endNearSide =
		    std::fabs(end.x - (centre.x - reachX)) <= grow || std::fabs(end.x - (centre.x + reachX)) <= grow ||
		    std::fabs(end.y - (centre.y - reachY)) <= grow || std::fabs(end.y - (centre.y + reachY)) <= grow;
		return (!apart || endNearSide) && MayMeetOutline(centre, reachX, reachY, endNearSide);
	}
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
