/*
 * Sweeps a moving point against single collision primitives (line, triangle, cylinder and sphere)
 * and checks whether it hits, when, where and with which normal. Each test builds one primitive
 * and passes ExpectSweeps a table of moves. Contacts are reported 0.015 in front of the surface,
 * so the expected times are a little earlier than the true meeting with it. The last test checks
 * the function that works out this held-off time on its own, with a larger distance.
 */
#include <gtest/gtest.h>

#include "CollisionWorld.h"
#include "MathTestHelpers.h"
#include "NCollisionPoint.h"
#include "NExpandedCollision.h"

namespace
{
// One primitive sweep and, for a hit, where and when.
struct SweepCase
{
	const char* what;
	NVec3 start;
	NVec3 end;
	bool hits;
	// Read only for a hit, so cases that miss leave time, position and normal out.
	float time = 0.0f;
	NVec3 position = NVec3();
	NVec3 normal = NVec3();
};

void ExpectSweeps(const NExpandedCollision& primitive, std::initializer_list<SweepCase> cases)
{
	// Put into each result beforehand: a hit must clear the shape left from an earlier contact,
	// because a primitive does not know which shape it belongs to.
	NCollisionPoint metBefore;
	for (const SweepCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		NCollisionResult result;
		result.other = &metBefore;
		// Sweep answers true when the way is free, the opposite of a hit.
		const bool missed = primitive.Sweep(result, c.start, c.end, 0xFFFFFFFF);
		// A wrong answer leaves this helper at once, so the remaining cases of that table are not
		// run.
		ASSERT_EQ(!missed, c.hits);
		if (c.hits)
		{
			EXPECT_EQ(result.other, nullptr);
			EXPECT_NEAR(result.time, c.time, 1e-5f);
			EXPECT_TRUE(VecNear(result.position, c.position, 1e-4f));
			EXPECT_TRUE(VecNear(result.normal, c.normal));
		}
	}
}
} // namespace

using NExpandedCollisionTest = CollisionWorld;

TEST_F(NExpandedCollisionTest, LineBlocksOnlyAgainstItsNormalWithinItsLength)
{
	// Runs along +y, so it faces +x.
	const NExpandedCollision line = NExpandedCollision::Line(NVec3(0, -5, 0), NVec3(0, 5, 0));
	const NVec3 facing(1, 0, 0);
	// The head-on move covers 8 units and stops 0.015 before x = 0, after 3.985 of them. An end
	// 0.01 short of the line lies inside that distance and hits; an end 0.02 short does not. A
	// start already inside it hits at time 0 and is not pushed back. In the steep case x = 0 is
	// reached at y = 5.03, past the end, but x = 0.015 is reached at 0.085 / 0.2 = 0.425, where y
	// is 4.97.
	ExpectSweeps(line,
	             {
	                 {"head-on, held a skin width in front", NVec3(4, 0, 0), NVec3(-4, 0, 0), true,
	                  3.985f / 8, NVec3(0.015f, 0, 0), facing},
	                 {"parallel", NVec3(4, 0, 0), NVec3(4, 8, 0), false},
	                 {"moving away from its front", NVec3(1, 0, 0), NVec3(4, 0, 0), false},
	                 {"starting behind it", NVec3(-1, 0, 0), NVec3(-4, 0, 0), false},
	                 {"starting behind, moving through to the front", NVec3(-1, 0, 0), NVec3(4, 0, 0), false},
	                 {"starting within the skin", NVec3(0.01f, 1, 0), NVec3(-4, 1, 0), true, 0,
	                  NVec3(0.01f, 1, 0), facing},
	                 {"ending 0.01 short", NVec3(4, 0, 0), NVec3(0.01f, 0, 0), true, 3.985f / 3.99f,
	                  NVec3(0.015f, 0, 0), facing},
	                 {"ending 0.02 short", NVec3(4, 0, 0), NVec3(0.02f, 0, 0), false},
	                 {"past the end", NVec3(4, 6, 0), NVec3(-4, 6, 0), false},
	                 {"past the start", NVec3(4, -5.5f, 0), NVec3(-4, -5.5f, 0), false},
	                 {"grazing the end point", NVec3(4, 5, 0), NVec3(-4, 5, 0), true, 3.985f / 8,
	                  NVec3(0.015f, 5, 0), facing},
	                 // The plane point lies beyond the end but the point held off the surface does not.
	                 {"steeply past the end", NVec3(0.1f, 4.63f, 0), NVec3(-0.1f, 5.43f, 0), true, 0.425f,
	                  NVec3(0.015f, 4.97f, 0), facing},
	             });
}

TEST_F(NExpandedCollisionTest, TriangleBlocksFromItsFrontInsideItsEdges)
{
	// The corners run counterclockwise seen from +z, which makes +z the front.
	const NExpandedCollision triangle =
	    NExpandedCollision::Triangle(NVec3(0, 0, 0), NVec3(1, 0, 0), NVec3(0, 1, 0));
	const NVec3 up(0, 0, 1);
	// Head-on, the point falls 2 units and is held after 0.985 of them, at 0.4925. The slanting
	// move crosses the plane at y = 0.01, just inside the edge, although its held-off contact lies
	// at y = -0.065, outside. The line decides this the other way round, by the held-off point.
	ExpectSweeps(triangle,
	             {
	                 {"head-on", NVec3(0.25f, 0.25f, 1), NVec3(0.25f, 0.25f, -1), true, 0.4925f,
	                  NVec3(0.25f, 0.25f, 0.015f), up},
	                 {"from behind", NVec3(0.25f, 0.25f, -1), NVec3(0.25f, 0.25f, 1), false},
	                 {"outside an edge", NVec3(2, 2, 1), NVec3(2, 2, -1), false},
	                 {"outside a corner", NVec3(-0.25f, -0.25f, 1), NVec3(-0.25f, -0.25f, -1), false},
	                 // Inside is judged where the path meets the plane, not where the contact is held off.
	                 {"slanting in over an edge", NVec3(0.5f, -4.99f, 1), NVec3(0.5f, 5.01f, -1), true,
	                  0.4925f, NVec3(0.5f, -0.065f, 0.015f), up},
	             });
}

TEST_F(NExpandedCollisionTest, CylinderBlocksItsSideFromOutsideBetweenItsEnds)
{
	const NExpandedCollision cylinder = NExpandedCollision::Cylinder(NVec3(0, 0, 0), NVec3(0, 0, 10), 1);
	// The held surface stands at x = 1 + 0.015, so a start at 3 travels 1.985 of its 6 units. The
	// ends are open: a move along the axis or past either end finds nothing to hit.
	ExpectSweeps(cylinder, {
	                           {"across the side", NVec3(3, 0, 5), NVec3(-3, 0, 5), true, 1.985f / 6,
	                            NVec3(1.015f, 0, 5), NVec3(1, 0, 0)},
	                           {"starting inside", NVec3(0.5f, 0, 5), NVec3(3, 0, 5), false},
	                           {"beyond the far end", NVec3(3, 0, 11), NVec3(-3, 0, 11), false},
	                           {"before the near end", NVec3(3, 0, -1), NVec3(-3, 0, -1), false},
	                           {"along the axis", NVec3(3, 0, -5), NVec3(3, 0, 15), false},
	                           {"passing by", NVec3(3, 2, 5), NVec3(-3, 2, 5), false},
	                       });
	// Both ends at one point leave no direction for the axis, which must come out as a miss and
	// not as a division by zero.
	const NExpandedCollision collapsed = NExpandedCollision::Cylinder(NVec3(0, 0, 5), NVec3(0, 0, 5), 1);
	ExpectSweeps(collapsed, {{"a zero axis", NVec3(3, 0, 5), NVec3(-3, 0, 5), false}});
}

TEST_F(NExpandedCollisionTest, SphereBlocksFromOutsideAndNeedsMotion)
{
	const NExpandedCollision sphere = NExpandedCollision::Sphere(NVec3(0, 0, 0), 1);
	// A start inside does not hit on the way out, so a mover that has got into a sphere can leave
	// it. A move of no length has no direction and misses even on the surface itself.
	ExpectSweeps(sphere, {
	                         {"head-on", NVec3(3, 0, 0), NVec3(-3, 0, 0), true, 1.985f / 6,
	                          NVec3(1.015f, 0, 0), NVec3(1, 0, 0)},
	                         {"ending 0.01 short", NVec3(3, 0, 0), NVec3(1.01f, 0, 0), true, 1.985f / 1.99f,
	                          NVec3(1.015f, 0, 0), NVec3(1, 0, 0)},
	                         {"standing still outside", NVec3(3, 0, 0), NVec3(3, 0, 0), false},
	                         {"standing still on the surface", NVec3(1, 0, 0), NVec3(1, 0, 0), false},
	                         {"starting inside", NVec3(0.5f, 0, 0), NVec3(3, 0, 0), false},
	                         {"passing by", NVec3(3, 2, 0), NVec3(-3, 2, 0), false},
	                         {"moving away", NVec3(3, 0, 0), NVec3(6, 0, 0), false},
	                     });
}

TEST_F(NExpandedCollisionTest, PrimitivesOfNoKnownKindNeverHit)
{
	NExpandedCollision primitive = NExpandedCollision::Sphere(NVec3(), 5);
	for (int kind : {(int)NExpandedCollision::KIND_NONE, 4, 6, -1})
	{
		// The rest of the primitive still describes a sphere of radius 5 that the move passes
		// straight through, so the miss can come from the kind alone.
		primitive.kind = kind;
		ExpectSweeps(primitive, {{"unknown kind", NVec3(10, 0, 0), NVec3(-10, 0, 0), false}});
	}
}

TEST_F(NExpandedCollisionTest, ThickSurfaceTestHoldsTheContactASkinAway)
{
	struct Case
	{
		const char* what;
		NVec3 start;
		NVec3 end;
		float timeIn;
		bool answer;
		float timeOut;
	};
	const NVec3 onPlane(0, 0, 0);
	const NVec3 up(0, 0, 1);
	// The distance here is 0.5. Approaching, 1.5 of the 4 units are covered before z = 0.5, so 0.5
	// becomes 0.375. From z = 0.25 the held-off point lies behind the start and the time is raised
	// to 0. In the third case it is (2 - 0.5) / 0.25 = 6, past the end at 1, so the answer is
	// false, yet the time is still rewritten. A parallel move keeps its time.
	const Case cases[] = {
	    {"approaching", NVec3(0, 0, 2), NVec3(0, 0, -2), 0.5f, true, 0.375f},
	    {"already within the skin", NVec3(0, 0, 0.25f), NVec3(0, 0, -2), 0.1f, true, 0.0f},
	    {"held-off contact beyond the end", NVec3(0, 0, 2), NVec3(0, 0, 1.75f), 8.0f, false, 6.0f},
	    {"parallel, contact within the segment", NVec3(0, 0, 2), NVec3(4, 0, 2), 0.5f, true, 0.5f},
	    {"parallel, contact beyond it", NVec3(0, 0, 2), NVec3(4, 0, 2), 2.0f, false, 2.0f},
	    // The held-off time never comes after the time given.
	    {"earlier time given", NVec3(0, 0, 2), NVec3(0, 0, -2), 0.25f, true, 0.25f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The time goes in as the meeting with the surface and comes back as the held-off one, so
		// each case needs its own copy.
		float time = c.timeIn;
		EXPECT_EQ(NExpandedCollision::ThickSurfaceTest(c.start, c.end, onPlane, up, 0.5f, time), c.answer);
		EXPECT_FLOAT_EQ(time, c.timeOut);
	}
}
