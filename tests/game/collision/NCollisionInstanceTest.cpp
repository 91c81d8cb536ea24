/*
 * Pins down what collision shapes share whatever their form: their defaults, the filter test, the
 * callbacks that decide pings and blocks, their place in the shape list of NGameOctree, their
 * run-time class answers and the walk that Resolve makes. The tests run on the CollisionWorld
 * fixture and work on its list directly, while Listed reads the same list through the singleton.
 * The list tests compare whole contents, so they need a list that holds no other shapes when they
 * begin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CollisionWorld.h"
#include "NCollisionPoint.h"
#include "NCollisionQuad.h"
#include "NCollisionTriMesh.h"
#include "NEntity.h"

namespace
{
// Refusing and accepting answers to put into the callback slots; the accepting pair callback, Yes,
// comes from an included header.
bool No(NCollisionInterface*, NCollisionInterface*)
{
	return false;
}

bool ResultYes(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	return true;
}

bool ResultNo(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	return false;
}

// Copies the list, so that a result stays as it was while later steps add, move or delete shapes.
// It goes through GetInstance, so a test that checks for a missing list must read
// NGameOctree::Instance instead.
std::vector<NCollisionInterface*> Listed()
{
	const NUtilVector<NCollisionInterface*>& listed = NGameOctree::GetInstance()->collisions;
	return std::vector<NCollisionInterface*>(listed.begin(), listed.end());
}

// Added to the entity beside the placement, so Resolve can find it only by searching the entity's
// other components.
class TestMarker : public NComponent
{
	NRTTI_DECLARE(TestMarker, NComponent)
};

// Not added to any entity, so that a full walk by Resolve has to end in null.
class TestMissing : public NComponent
{
	NRTTI_DECLARE(TestMissing, NComponent)
};
} // namespace

using NCollisionInstanceTest = CollisionWorld;

TEST_F(NCollisionInstanceTest, NewShapeIsAnEnabledSlidingTracePrimitiveOfFilterTypeOne)
{
	NCollisionBox box;
	EXPECT_TRUE(box.IsTracePrimitive());
	EXPECT_EQ(box.GetCollisionResponseType(), CollisionResponse_Slide);
	EXPECT_EQ(box.GetCollisionFilterType(), 1u);
	EXPECT_TRUE(box.PassesFilters(0, 1));
	EXPECT_EQ(box.halfExtents, NVec3());
	TestPlacement placement;
	// Gaining a controller is what ends the trace primitive state; nothing else is changed between
	// the two checks.
	box.SetController(&placement);
	EXPECT_FALSE(box.IsTracePrimitive());
	EXPECT_EQ(box.GetController(), &placement);
}

TEST_F(NCollisionInstanceTest, FiltersNeedASharedBitAndAnEnabledShape)
{
	struct Case
	{
		unsigned int filterType;
		bool enabled;
		unsigned int mask;
		bool passes;
	};
	// The test is a bitwise and of filter type and mask: 6 is 0110 and shares a bit with 2 (0010)
	// but none with 9 (1001). A type of 0 shares no bit even with a full mask, and a disabled
	// shape fails although the bits match.
	const Case cases[] = {
	    {1, true, 1, true},   {1, true, 0xFFFFFFFF, true},  {6, true, 2, true},  {6, true, 9, false},
	    {1, false, 1, false}, {0, true, 0xFFFFFFFF, false}, {4, true, 3, false},
	};
	for (const Case& c : cases)
	{
		NCollisionPoint point;
		point.SetCollisionFilterType(c.filterType);
		point.SetCollision(c.enabled);
		// The flags play no part.
		for (unsigned int flags : {0u, 1u, 0xFFFFFFFFu})
		{
			EXPECT_EQ(point.PassesFilters(flags, c.mask), c.passes)
			    << c.filterType << " " << c.enabled << " " << c.mask << " " << flags;
		}
	}
}

TEST_F(NCollisionInstanceTest, CallbacksDecidePingsAndBlocks)
{
	using Pair = NCollisionInterface::PairCallback;
	using Result = NCollisionInterface::ResultCallback;
	struct Case
	{
		const char* what;
		Pair responds;
		Pair blocks;
		Result blocksResult;
		bool pings;
		bool blocksOther;
		bool blocksResultAnswer;
	};
	// The result callback is asked for a say only after the pair callback has agreed to block:
	// "blocks no" stays false although ResultYes would accept. Without a result callback the
	// pair's yes stands, and without a pair callback ResultYes alone blocks nothing.
	const Case cases[] = {
	    {"no callbacks", nullptr, nullptr, nullptr, false, false, false},
	    {"responds", Yes, nullptr, nullptr, true, false, false},
	    {"responds no", No, nullptr, nullptr, false, false, false},
	    {"blocks", nullptr, Yes, nullptr, false, true, true},
	    {"blocks no", nullptr, No, ResultYes, false, false, false},
	    {"blocks, result refused", nullptr, Yes, ResultNo, false, true, false},
	    {"blocks, result accepted", nullptr, Yes, ResultYes, false, true, true},
	    {"result without blocks", nullptr, nullptr, ResultYes, false, false, false},
	};
	NCollisionPoint other;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		NCollisionBox box;
		box.SetRespondsCallback(c.responds);
		box.SetBlocksCallback(c.blocks);
		box.SetBlocksResultCallback(c.blocksResult);
		EXPECT_EQ(box.PingsOther(&other), c.pings);
		EXPECT_EQ(box.BlocksOther(&other), c.blocksOther);
		EXPECT_EQ(box.BlocksOtherResult(&other, NCollisionResult()), c.blocksResultAnswer);
	}
}

TEST_F(NCollisionInstanceTest, ShapesAreListedInOrderForExactlyTheirLifetime)
{
	NCollisionBox* box = new NCollisionBox();
	NCollisionSphere* sphere = new NCollisionSphere();
	NCollisionPoint* point = new NCollisionPoint();
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{box, sphere, point}));

	// The constructor has already listed the sphere, so adding it again must neither double the
	// entry nor move it to the end.
	list->AddCollision(sphere);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{box, sphere, point}));

	delete sphere;
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{box, point}));
	// The destructor has already taken the sphere out, so a second removal must leave the others
	// and their order alone.
	list->RemoveCollision(sphere);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{box, point}));

	delete box;
	delete point;
	EXPECT_TRUE(Listed().empty());
}

// As if each shape given were removed and added again in turn, whatever their places.
TEST_F(NCollisionInstanceTest, MovedShapesFollowTheOthersInTheOrderGiven)
{
	NCollisionBox box;
	NCollisionSphere sphere;
	NCollisionPoint point;
	NCollisionQuad quad;
	NUtilVector<NCollisionInterface*> moved;
	list->MoveToEnd(moved);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{&box, &sphere, &point, &quad})) << "none given";
	// Given in the opposite order to the list, to show that the order of the argument decides:
	// sphere and quad close up, then point and box follow.
	moved.push(&point);
	moved.push(&box);
	list->MoveToEnd(moved);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{&sphere, &quad, &point, &box}));
	// The earlier two entries are still in the argument, which now reads point, box, sphere, quad
	// and becomes the order of the whole list.
	moved.push(&sphere);
	moved.push(&quad);
	list->MoveToEnd(moved);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{&point, &box, &sphere, &quad})) << "all given";
}

TEST_F(NCollisionInstanceTest, ShapeOutlivingTheListMakesNoNewOne)
{
	NCollisionBox* box = new NCollisionBox();
	// The box is still alive here. Its destructor must cope with the missing list without asking
	// for a new one, which would come into being just to have a shape removed from it.
	delete NGameOctree::Instance;
	EXPECT_EQ(NGameOctree::Instance, nullptr);
	delete box;
	EXPECT_EQ(NGameOctree::Instance, nullptr);

	// Constructing a shape does bring the list back, and the new list starts with that shape
	// alone.
	NCollisionPoint point;
	ASSERT_NE(NGameOctree::Instance, nullptr);
	EXPECT_EQ(Listed(), (std::vector<NCollisionInterface*>{&point}));
}

TEST_F(NCollisionInstanceTest, EveryShapeAnswersItsClassAndItsAncestors)
{
	std::vector<std::unique_ptr<NCollisionInstance>> shapes;
	shapes.push_back(std::make_unique<NCollisionBox>());
	shapes.push_back(std::make_unique<NCollisionSphere>());
	shapes.push_back(std::make_unique<NCollisionPoint>());
	shapes.push_back(std::make_unique<NCollisionQuad>());
	shapes.push_back(std::make_unique<NCollisionTriMesh>());
	const char* names[] = {"NCollisionBox", "NCollisionSphere", "NCollisionPoint", "NCollisionQuad",
	                       "NCollisionTriMesh"};
	for (size_t s = 0; s < shapes.size(); ++s)
	{
		NCollisionInstance* shape = shapes[s].get();
		SCOPED_TRACE(names[s]);
		EXPECT_STREQ(shape->GetClassName().getString(), names[s]);
		for (const char* ancestor : {"NCollisionInstance", "NCollisionInterface", "NRTTIBase"})
		{
			EXPECT_TRUE(shape->IsA(NHashedString(ancestor))) << ancestor;
		}
		for (size_t other = 0; other < shapes.size(); ++other)
		{
			// True on the diagonal only: the five classes are siblings, so none may answer to
			// another's name.
			EXPECT_EQ(shape->IsA(NHashedString(names[other])), other == s) << names[other];
		}
		EXPECT_FALSE(shape->IsA(NHashedString("NComponent")));
	}
}

TEST_F(NCollisionInstanceTest, ResolveWalksFromAShapeThroughItsControllerToTheEntity)
{
	NEntity entity;
	TestMarker* marker = entity.AddComponent<TestMarker>();
	TestPlacement* placement = entity.AddComponent<TestPlacement>();
	// Declared after the entity, so it is destroyed first and does not outlive the placement it
	// points to.
	NCollisionBox box;
	box.controller = placement;
	EXPECT_EQ(Resolve<NEntity>(&box), &entity);
	EXPECT_EQ(Resolve<TestMarker>(&box), marker);
	EXPECT_EQ(Resolve<TestPlacement>(&box), placement);
	EXPECT_EQ(Resolve<TestMissing>(&box), nullptr);
	EXPECT_EQ(Resolve<NCollisionBox>(&box), &box);

	// Dead ends.
	EXPECT_EQ(Resolve<NCollisionBox>(&entity), nullptr);
	// The walk leads from shape to controller to entity and not back, so neither the entity nor
	// its components can find the box.
	EXPECT_EQ(Resolve<NCollisionBox>(marker), nullptr);
	box.controller = nullptr;
	EXPECT_EQ(Resolve<NEntity>(&box), nullptr);
	EXPECT_EQ(Resolve<TestMarker>(&box), nullptr);
}
