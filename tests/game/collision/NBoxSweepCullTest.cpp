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

	std::mt19937 random(36);
	std::uniform_real_distribution<float> anywhere(-30.0f, 50.0f);
	std::uniform_real_distribution<float> step(-6.0f, 6.0f);
	std::uniform_real_distribution<float> withinSkin(-2.0f * skin, 2.0f * skin);
	std::uniform_real_distribution<float> slight(-0.002f, 0.002f);
	std::uniform_real_distribution<float> far(-60.0f, 60.0f);
	const float sides[4] = {left, right, top, bottom};
	int met = 0;
	int passedOver = 0;
	for (int i = 0; i < 200000; ++i)
	{
		Segment segment;
		if (i % 2 == 0)
		{
			segment.start = NVec3(anywhere(random), anywhere(random), 0);
			segment.end = segment.start + NVec3(step(random), step(random), 0) * (i % 4 == 0 ? 1.0f : 0.01f);
		}
		else
		{
			// Starting and ending near the line through one side, far along it, nearly parallel.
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
		}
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
