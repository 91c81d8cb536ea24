#include <gtest/gtest.h>

#include <vector>

#include "CollisionWorld.h"
#include "NCollisionPoint.h"

namespace
{
const unsigned int ALL = 0xFFFFFFFF;

std::vector<NCollisionInterface*> Shapes(const NUtilVector<NCollisionResult>& results)
{
	std::vector<NCollisionInterface*> shapes;
	for (const NCollisionResult& result : results)
	{
		shapes.push_back(result.other);
	}
	return shapes;
}
} // namespace

using NGameOctreeIntersectsTest = CollisionWorld;

TEST_F(NGameOctreeIntersectsTest, ListsOverlappingShapesInListOrder)
{
	// Against a mover of half size 0.5 at the origin: touching, then just apart.
	NCollisionBox* touching = Wall(NVec3(1.5f, 0, 0), NVec3(1, 1, 0));
	Wall(NVec3(1.5625f, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* trigger = Trigger(NVec3(0, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* inert = Box(NVec3(0, -1, 0), NVec3(1, 1, 0));
	NCollisionBox* disabled = Wall(NVec3(), NVec3(1, 1, 0));
	disabled->SetCollision(false);
	NCollisionBox* otherFilter = Wall(NVec3(), NVec3(1, 1, 0));
	otherFilter->SetCollisionFilterType(2);
	NCollisionBox* unplaced = Wall(NVec3(), NVec3(1, 1, 0));
	unplaced->SetController(nullptr);
	Add<NCollisionPoint>(NVec3());
	Sphere(NVec3(), 5)->blocksCallback = Yes;
	NCollisionBox* mover = Wall(NVec3(), NVec3(0.5f, 0.5f, 0));

	NUtilVector<NCollisionResult> results;
	EXPECT_TRUE(list->Intersects(results, mover, NVec3(), 0, 1));
	// Overlap entries carry only the shape; shapes without callbacks overlap all the same.
	EXPECT_EQ(Shapes(results), (std::vector<NCollisionInterface*>{touching, trigger, inert}));
	EXPECT_EQ(results[0].time, NCollisionResult().time);
	EXPECT_EQ(results[0].position, NVec3());

	NUtilVector<NCollisionResult> elsewhere;
	EXPECT_FALSE(list->Intersects(elsewhere, mover, NVec3(50, 50, 0), 0, ALL));
	EXPECT_EQ(elsewhere.count, 0u);
}

TEST_F(NGameOctreeIntersectsTest, PointProbeFindsTheBoxesItIsIn)
{
	NCollisionBox* room = Box(NVec3(0, 0, 0), NVec3(4, 4, 0));
	Box(NVec3(10, 0, 0), NVec3(1, 1, 0));
	NCollisionPoint probe;
	NUtilVector<NCollisionResult> results;
	EXPECT_TRUE(list->Intersects(results, &probe, NVec3(4, -4, 0), 0, ALL));
	EXPECT_EQ(Shapes(results), (std::vector<NCollisionInterface*>{room}));
}

TEST_F(NGameOctreeIntersectsTest, ResultsAlreadyHeldAreKeptAndReportedShapesSkipped)
{
	NCollisionBox* wall = Wall(NVec3(), NVec3(1, 1, 0));
	NCollisionBox* trigger = Trigger(NVec3(), NVec3(1, 1, 0));
	NCollisionBox* mover = Box(NVec3(), NVec3(0.5f, 0.5f, 0));
	NUtilVector<NCollisionResult> results;
	ASSERT_TRUE(list->Intersects(results, mover, NVec3(), 0, ALL));
	// Asked again into the same list: the wall blocks and is listed again, the trigger is not.
	EXPECT_TRUE(list->Intersects(results, mover, NVec3(), 0, ALL));
	EXPECT_EQ(Shapes(results), (std::vector<NCollisionInterface*>{wall, trigger, wall}));
	// Nothing new overlaps, but the list is not empty.
	EXPECT_TRUE(list->Intersects(results, mover, NVec3(50, 0, 0), 0, ALL));
	EXPECT_EQ(results.count, 3u);
}
