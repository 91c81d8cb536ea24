/*
 * Checks the boxes that shapes report for culling and the direct overlap test between two shapes.
 * Shapes are built through the fixture's helpers, which give each a placement as its controller; a
 * test then edits or clears that controller to see what depends on it. Overlaps are asked of one
 * shape about another at a position handed in, so the other shape need not be moved.
 */
#include <gtest/gtest.h>

#include "CollisionWorld.h"
#include "MathTestHelpers.h"
#include "NAABB.h"
#include "NCollisionPoint.h"
#include "NCollisionQuad.h"
#include "NCollisionTriMesh.h"

using NCollisionShapesTest = CollisionWorld;

namespace
{
// Compares the lower corners first and looks at the upper ones only when those agree, so a failure
// message speaks of one corner.
testing::AssertionResult BoxNear(const NAABB& box, const NAABB& expected)
{
	testing::AssertionResult min = VecNear(box.min, expected.min);
	return min ? VecNear(box.max, expected.max) : min;
}

const NAABB EVERYWHERE(NVec3(-10000, -10000, -10000), NVec3(10000, 10000, 10000));
} // namespace

TEST_F(NCollisionShapesTest, BoundingAndTraversalBoxes)
{
	NCollisionBox* box = Box(NVec3(50, 60, 70), NVec3(3, 4, 5));
	NCollisionPoint* point = Add<NCollisionPoint>(NVec3(50, 60, 70));
	NCollisionSphere* loose = Sphere(NVec3(), 2);
	// With no controller there is no scale to apply, so the radius of 2 counts as it is.
	loose->controller = nullptr;
	NCollisionSphere* scaled = Sphere(NVec3(50, 60, 70), 2);
	PlacementOf(scaled)->scale = NVec3(2, 0.5f, 3);
	NCollisionQuad* quad = Add<NCollisionQuad>(NVec3(50, 60, 70));
	NCollisionTriMesh* mesh = Add<NCollisionTriMesh>(NVec3(50, 60, 70));
	struct Case
	{
		const char* what;
		NCollisionInterface* shape;
		NAABB bounding;
		NAABB traversal;
	};
	// The path spans (-4, 2, 3) to (1, 5, 6). Grown by the loose sphere's radius of 2 it becomes
	// (-6, 0, 1) to (3, 7, 8); the scaled sphere adds 1 on each side. The bounding boxes stay
	// centred on the origin although the scaled sphere is placed at (50, 60, 70).
	const NVec3 start(1, 2, 3);
	const NVec3 end(-4, 5, 6);
	const Case cases[] = {
	    // Boxes and points take no part in culling, whatever their size.
	    {"box", box, EVERYWHERE, EVERYWHERE},
	    {"point", point, EVERYWHERE, EVERYWHERE},
	    {"sphere without controller", loose, NAABB(NVec3(-2, -2, -2), NVec3(2, 2, 2)),
	     NAABB(NVec3(-6, 0, 1), NVec3(3, 7, 8))},
	    // The smallest scale component, 0.5, halves the radius.
	    {"scaled sphere", scaled, NAABB(NVec3(-1, -1, -1), NVec3(1, 1, 1)),
	     NAABB(NVec3(-5, 1, 2), NVec3(2, 6, 7))},
	    {"quad", quad, NAABB(), NAABB()},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_TRUE(BoxNear(c.shape->GetBoundingAABB(), c.bounding));
		EXPECT_TRUE(BoxNear(c.shape->GetTraversalAABB(start, end), c.traversal));
	}
	EXPECT_TRUE(BoxNear(mesh->GetTraversalAABB(start, end), NAABB()));
	EXPECT_FLOAT_EQ(scaled->GetScaledRadius(), 1.0f);
	EXPECT_FLOAT_EQ(loose->GetScaledRadius(), 2.0f);
}

TEST_F(NCollisionShapesTest, BoxOverlapsBoxesAndPointsInThePlaneTouchingIncluded)
{
	NCollisionBox* box = Box(NVec3(0, 0, 0), NVec3(1, 2, 7));
	NCollisionBox* other = Box(NVec3(), NVec3(1, 1, 1));
	NCollisionPoint* point = Add<NCollisionPoint>(NVec3());
	NCollisionSphere* sphere = Sphere(NVec3(), 5);
	struct Case
	{
		NCollisionInterface* other;
		NVec3 at;
		bool overlaps;
	};
	// Half sizes add up per axis: against the other box contact ends at 1 + 1 = 2 in x and 2 + 1 =
	// 3 in y, both still counted as overlap. A further 0.0625, which a float holds exactly, is
	// apart. Distances in z, such as 100, do not matter.
	const Case cases[] = {
	    {other, NVec3(2, 0, 0), true},
	    {other, NVec3(2.0625f, 0, 0), false},
	    {other, NVec3(0, -3, 0), true},
	    {other, NVec3(0, 3.0625f, 0), false},
	    {other, NVec3(1.5f, 2.5f, 0), true},
	    {other, NVec3(0, 0, 100), true},
	    {point, NVec3(1, 2, 0), true},
	    {point, NVec3(-1, -2, 50), true},
	    {point, NVec3(1.0625f, 0, 0), false},
	    {point, NVec3(0, -2.0625f, 0), false},
	    {sphere, NVec3(), false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(box->Intersects(c.other, c.at, c.other), c.overlaps)
		    << c.other->GetClassName().getString() << " at " << c.at.x << ", " << c.at.y << ", " << c.at.z;
	}
	// Without a controller the box has no place of its own, so it overlaps nothing, not even a box
	// at the origin.
	box->controller = nullptr;
	EXPECT_FALSE(box->Intersects(other, NVec3(), other));
}

TEST_F(NCollisionShapesTest, OnlyBoxesReportOverlaps)
{
	// The probe shares its centre with the other shapes, so a false answer cannot come from
	// distance.
	NCollisionBox* probe = Box(NVec3(), NVec3(1, 1, 1));
	NCollisionInstance* others[] = {Sphere(NVec3(), 3), Add<NCollisionPoint>(NVec3()),
	                                Add<NCollisionQuad>(NVec3()), Add<NCollisionTriMesh>(NVec3())};
	for (NCollisionInstance* shape : others)
	{
		EXPECT_FALSE(shape->Intersects(probe, NVec3(), probe)) << shape->GetClassName().getString();
	}
}
