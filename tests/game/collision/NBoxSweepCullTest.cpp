#include <algorithm>
#include <random>

#include "CollisionWorld.h"
#include "NBoxSweepCull.h"
#include "NExpandedCollision.h"

namespace
{
using BoxSweepCull = CollisionWorld;

struct Segment
{
	NVec3 start;
	NVec3 end;
};

// Segments of every kind around an outline (the lines x = left, x = right, y = top, y = bottom,
// which may coincide): anywhere, short or very short, and every other one starting and ending near
// the line through one side, far along it and nearly parallel, which the line test meets at a
// contact beyond the end.
class Segments
{
public:
	Segments(float left, float right, float top, float bottom, float skin)
	    : sides{left, right, top, bottom}, centre((left + right) * 0.5f, (top + bottom) * 0.5f, 0),
	      withinSkin(-2.0f * skin, 2.0f * skin)
	{
	}

	Segment Next(int i)
	{
		Segment segment;
		if (i % 2 == 0)
		{
			segment.start = NVec3(centre.x + anywhere(random), centre.y + anywhere(random), 0);
			segment.end = segment.start + NVec3(step(random), step(random), 0) * (i % 4 == 0 ? 1.0f : 0.01f);
			return segment;
		}
		const int side = i / 2 % 4;
		const float along = step(random) * 0.5f;
		if (side < 2)
		{
			segment.start = NVec3(sides[side] + withinSkin(random), centre.y + far(random), 0);
			segment.end = segment.start + NVec3(slight(random), along, 0);
		}
		else
		{
			segment.start = NVec3(centre.x + far(random), sides[side] + withinSkin(random), 0);
			segment.end = segment.start + NVec3(along, slight(random), 0);
		}
		return segment;
	}

private:
	float sides[4];
	NVec3 centre;
	std::mt19937 random{36};
	std::uniform_real_distribution<float> anywhere{-40.0f, 40.0f};
	std::uniform_real_distribution<float> step{-6.0f, 6.0f};
	std::uniform_real_distribution<float> withinSkin;
	std::uniform_real_distribution<float> slight{-0.002f, 0.002f};
	std::uniform_real_distribution<float> far{-60.0f, 60.0f};
};
} // namespace

// Segments of every kind around a box, judged by the box's own four lines: every one they meet is
// let through, and most that miss are passed over. Among them are segments that end within the skin of
// a side's line, moving almost along it, which the line test meets at a contact beyond the end.
TEST_F(BoxSweepCull, NeverPassesOverABoxItsLinesMeet)
{
	const NVec3 centre(10, 20, 3);
	NCollisionBox* box = Box(centre, NVec3(8, 4, 1));
	NCollisionBox* mover = Mover(CollisionResponse_Stop);
	NUtilVector<NExpandedCollision> lines;
	ASSERT_TRUE(box->GatherExpandedGeometry(lines, mover, mover));
	ASSERT_EQ(lines.count, 4u);
	NVec3 reach;
	ASSERT_TRUE(NCollisionBox::MoverReach(mover, reach));
	EXPECT_EQ(reach, NVec3(0.5f, 0.5f, 0.5f));
	const float skin = list->skinWidth;
	// The outline's sides, as the lines lie.
	const float left = centre.x - 8.5f;
	const float right = centre.x + 8.5f;
	const float top = centre.y - 4.5f;
	const float bottom = centre.y + 4.5f;

	Segments segments(left, right, top, bottom, skin);
	int met = 0;
	int passedOver = 0;
	for (int i = 0; i < 200000; ++i)
	{
		const Segment segment = segments.Next(i);
		bool hit = false;
		for (const NExpandedCollision& line : lines)
		{
			NCollisionResult contact;
			hit = !line.Sweep(contact, segment.start, segment.end, 0) || hit;
		}
		const NBoxSweepCull cull(segment.start, segment.end, skin, reach);
		const bool mayMeet = cull.MayMeet(centre, box->halfExtents);
		if (hit)
		{
			++met;
			ASSERT_TRUE(mayMeet) << i << ": (" << segment.start.x << ", " << segment.start.y << ") to ("
			                     << segment.end.x << ", " << segment.end.y << ")";
		}
		else if (!mayMeet)
		{
			++passedOver;
		}
	}
	EXPECT_GT(met, 2000);
	EXPECT_GT(passedOver, 100000);
}

// The lines a room is built of, judged by their own sweeps in both directions: horizontal, vertical,
// reversed and of no length. A slanted line is always kept.
TEST_F(BoxSweepCull, NeverPassesOverALineItMeets)
{
	struct Case
	{
		NVec3 p0;
		NVec3 p1;
	};
	const Case cases[] = {
	    {NVec3(0, 16, 0), NVec3(64, 16, 0)}, {NVec3(64, 16, 0), NVec3(0, 16, 0)},
	    {NVec3(24, -8, 0), NVec3(24, 40, 0)}, {NVec3(24, 40, 0), NVec3(24, -8, 0)},
	    {NVec3(5, 5, 0), NVec3(5, 5, 0)},
	};
	const float skin = list->skinWidth;
	for (const Case& c : cases)
	{
		const NExpandedCollision line = NExpandedCollision::Line(c.p0, c.p1);
		Segments segments(std::min(c.p0.x, c.p1.x), std::max(c.p0.x, c.p1.x), std::min(c.p0.y, c.p1.y),
		                  std::max(c.p0.y, c.p1.y), skin);
		int met = 0;
		int passedOver = 0;
		for (int i = 0; i < 100000; ++i)
		{
			const Segment segment = segments.Next(i);
			NCollisionResult contact;
			const bool hit = !line.Sweep(contact, segment.start, segment.end, 0);
			const NBoxSweepCull cull(segment.start, segment.end, skin, NVec3());
			const bool mayMeet = cull.MayMeetLine(NBoxSweepCull::LineBox(c.p0, c.p1));
			if (hit)
			{
				++met;
				ASSERT_TRUE(mayMeet) << "(" << c.p0.x << ", " << c.p0.y << ") to (" << c.p1.x << ", " << c.p1.y
				                     << "), segment " << i << ": (" << segment.start.x << ", " << segment.start.y
				                     << ") to (" << segment.end.x << ", " << segment.end.y << ")";
			}
			else if (!mayMeet)
			{
				++passedOver;
			}
		}
		EXPECT_GT(passedOver, 50000) << c.p0.x << ", " << c.p0.y;
		if (!(c.p0 == c.p1))
		{
			EXPECT_GT(met, 500) << c.p0.x << ", " << c.p0.y;
		}
	}
	const NBoxSweepCull cull(NVec3(100, 100, 0), NVec3(101, 100, 0), skin, NVec3());
	EXPECT_TRUE(cull.MayMeetLine(NBoxSweepCull::LineBox(NVec3(0, 0, 0), NVec3(8, 8, 0))));
}
