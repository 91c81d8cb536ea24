/*
 * Checks how an entity finds, adds, lists and deletes its components by class. A look-up for a
 * base class stores a further map entry for the component it found, so the entry count and the
 * number of components can differ, and the tests watch both. gComponentsDeleted shows that a
 * component with several entries is still deleted once. The later tests turn to look-ups during
 * destruction and to remembered answers, which must follow each change.
 */
#include <gtest/gtest.h>

#include "FreshHandleTable.h"
#include "RTTIClasses.h"

namespace
{
class NEntityTest : public FreshHandleTable
{
protected:
	void SetUp() override
	{
		FreshHandleTable::SetUp();
		// The count is shared by all tests, so it starts from 0 for each one.
		gComponentsDeleted = 0;
	}
};

// More component classes than an entity keeps answers for.
#define TEST_PART(Name)                                                                                      \
	class Name : public NComponent                                                                           \
	{                                                                                                        \
		NRTTI_DECLARE(Name, NComponent)                                                                      \
	};
TEST_PART(TestPartA)
TEST_PART(TestPartB)
TEST_PART(TestPartC)
TEST_PART(TestPartD)
TEST_PART(TestPartE)
TEST_PART(TestPartF)
TEST_PART(TestPartG)
TEST_PART(TestPartH)
TEST_PART(TestPartI)
#undef TEST_PART

// Each class's look-up: the component the entity holds for it, or null.
struct PartLookup
{
	NComponent* (*find)(NEntity&);
	NComponent* held;
};

template <typename T> NComponent* FindPart(NEntity& entity)
{
	return entity.GetComponent<T>();
}
} // namespace

TEST_F(NEntityTest, BaseClassLookupAddsACacheEntryWithoutASecondDelete)
{
	TestActor* actor = new TestActor();
	TestCircle* circle = actor->AddComponent<TestCircle>();
	EXPECT_EQ(actor->GetComponentEntryCount(), 1u);
	// The circle is stored under its own class. Asking for TestShape adds a second entry and
	// NComponent a third, all for the same object; asking for TestShape again finds the entry and
	// the count stays 3.
	EXPECT_EQ(actor->GetComponent<TestShape>(), circle);
	EXPECT_EQ(actor->GetComponentEntryCount(), 2u);
	EXPECT_EQ(actor->GetComponent<NComponent>(), circle);
	EXPECT_EQ(actor->GetComponentEntryCount(), 3u);
	EXPECT_EQ(actor->GetComponent<TestShape>(), circle);
	EXPECT_EQ(actor->GetComponentEntryCount(), 3u);
	delete actor;
	EXPECT_EQ(gComponentsDeleted, 1);
}

TEST_F(NEntityTest, MissingClassGivesNullAndStoresNothing)
{
	TestActor actor;
	EXPECT_EQ(actor.GetComponent<TestShape>(), nullptr);
	// A miss leaves no entry, so the count is the number of components alone: 0, then 1.
	EXPECT_EQ(actor.GetComponentEntryCount(), 0u);
	actor.AddComponent<TestSpatial>();
	EXPECT_EQ(actor.GetComponent<TestShape>(), nullptr);
	EXPECT_EQ(actor.GetComponentEntryCount(), 1u);
}

TEST_F(NEntityTest, TwoCandidatesTheSmallerNameIdAnswersForTheBaseAndKeepsAnswering)
{
	TestActor actor;
	TestCircle* circle = actor.AddComponent<TestCircle>();
	TestSquare* square = actor.AddComponent<TestSquare>();
	// The order of the two name ids is not known here, so the test works out the winner with the
	// same comparison.
	TestShape* expected = TestCircle::StaticGetClassName() < TestSquare::StaticGetClassName()
	                          ? static_cast<TestShape*>(circle)
	                          : static_cast<TestShape*>(square);
	EXPECT_EQ(actor.GetComponent<TestShape>(), expected);
	EXPECT_EQ(actor.GetComponent<TestShape>(), expected);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), circle);
	EXPECT_EQ(actor.GetComponent<TestSquare>(), square);
}

TEST_F(NEntityTest, AddComponentReturnsTheExistingOneWithoutAttachingAgain)
{
	TestActor actor;
	TestCircle* circle = actor.AddComponent<TestCircle>();
	EXPECT_EQ(circle->owner, &actor);
	EXPECT_EQ(circle->ownerCalls, 1);
	EXPECT_EQ(actor.AddComponent<TestCircle>(), circle);
	// TestShape itself was never added, but the circle answers for it, so nothing is made or
	// attached. The two entries are the circle's own and the one this look-up stored.
	EXPECT_EQ(actor.AddComponent<TestShape>(), circle);
	EXPECT_EQ(circle->ownerCalls, 1);
	EXPECT_EQ(actor.GetComponentEntryCount(), 2u);
}

TEST_F(NEntityTest, AllComponentsListsEachOnceInClassNameOrderPassingCachedBaseNames)
{
	TestActor actor;
	TestCircle* circle = actor.AddComponent<TestCircle>();
	TestSpatial* spatial = actor.AddComponent<TestSpatial>();
	actor.GetComponent<TestShape>();
	actor.GetComponent<NComponent>();
	// Two components and two base-class entries; only the components may appear in the list.
	ASSERT_EQ(actor.GetComponentEntryCount(), 4u);
	const NUtilVector<NComponent*> all = actor.GetAllComponents();
	ASSERT_EQ(all.count, 2u);
	const bool circleFirst = TestCircle::StaticGetClassName() < TestSpatial::StaticGetClassName();
	EXPECT_EQ(all[0], circleFirst ? static_cast<NComponent*>(circle) : spatial);
	EXPECT_EQ(all[1], circleFirst ? static_cast<NComponent*>(spatial) : circle);
}

TEST_F(NEntityTest, RemoveAllComponentsDeletesEachOnceAndEmptiesTheMap)
{
	TestActor actor;
	actor.AddComponent<TestCircle>();
	actor.AddComponent<TestSpatial>();
	actor.GetComponent<TestShape>();
	actor.GetComponent<NComponent>();
	actor.RemoveAllComponents();
	EXPECT_EQ(gComponentsDeleted, 2);
	EXPECT_EQ(actor.GetComponentEntryCount(), 0u);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), nullptr);
}

TEST_F(NEntityTest, CopyIsEmptyWithItsOwnHandleAndAssignmentChangesNothing)
{
	TestActor source;
	TestCircle* circle = source.AddComponent<TestCircle>();
	TestActor copy(source);
	// Components belong to one entity, which deletes them. If copies shared the pointers, the
	// circle would be deleted twice when both actors go.
	EXPECT_EQ(copy.GetComponentEntryCount(), 0u);
	EXPECT_NE(copy.GetHandle().GetKey(), source.GetHandle().GetKey());
	TestActor target;
	TestSquare* square = target.AddComponent<TestSquare>();
	target = source;
	EXPECT_EQ(target.GetComponent<TestShape>(), square);
	EXPECT_EQ(source.GetComponent<TestShape>(), circle);
}

namespace
{
// A component whose destructor asks its entity for a sibling, as teardown code does.
class TestLookupOnDelete : public NComponent
{
	NRTTI_DECLARE(TestLookupOnDelete, NComponent)

public:
	~TestLookupOnDelete() override
	{
		// Runs while the entity is being torn down, so its map has to stay fit for searching until
		// the last component is gone.
		absentSeen = owner->GetComponent<TestSquare>();
		siblingSeen = owner->GetComponent<TestShape>();
	}
	static TestShape* siblingSeen;
	static TestSquare* absentSeen;
};
TestShape* TestLookupOnDelete::siblingSeen = nullptr;
TestSquare* TestLookupOnDelete::absentSeen = nullptr;
} // namespace

TEST_F(NEntityTest, ComponentDestructorMayStillSearchItsEntity)
{
	TestActor* actor = new TestActor();
	actor->AddComponent<TestLookupOnDelete>();
	actor->AddComponent<TestCircle>();
	// Address 1 marks a result not yet written and is never dereferenced. It tells a destructor
	// that did not run from a look-up that gave null.
	TestLookupOnDelete::siblingSeen = reinterpret_cast<TestShape*>(1);
	TestLookupOnDelete::absentSeen = reinterpret_cast<TestSquare*>(1);
	delete actor;
	EXPECT_EQ(gComponentsDeleted, 1);
	// The sibling may be the circle or null, depending on which is deleted first, so the test only
	// asks that the look-up came back.
	EXPECT_NE(TestLookupOnDelete::siblingSeen, reinterpret_cast<TestShape*>(1));
	EXPECT_EQ(TestLookupOnDelete::absentSeen, nullptr);
}

// Answers are remembered between look-ups: a miss must not hide a component added later, nor a
// found component outlive its removal.
TEST_F(NEntityTest, RememberedAnswersFollowAddingAndRemovingComponents)
{
	TestActor actor;
	EXPECT_EQ(actor.GetComponent<TestShape>(), nullptr);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), nullptr);
	TestCircle* circle = actor.AddComponent<TestCircle>();
	EXPECT_EQ(actor.GetComponent<TestShape>(), circle);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), circle);
	EXPECT_EQ(actor.GetComponent<TestSpatial>(), nullptr);
	TestSpatial* spatial = actor.AddComponent<TestSpatial>();
	EXPECT_EQ(actor.GetComponent<TestSpatial>(), spatial);
	EXPECT_EQ(actor.GetComponent<TestShape>(), circle);
	// Answers kept from the look-ups above would now be dangling pointers, so removal has to drop
	// them too.
	actor.RemoveAllComponents();
	EXPECT_EQ(actor.GetComponent<TestShape>(), nullptr);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), nullptr);
	EXPECT_EQ(actor.GetComponent<TestSpatial>(), nullptr);
	EXPECT_EQ(actor.GetComponentEntryCount(), 0u);
}

// An entity asked for more classes in turn than it keeps answers for still answers each one right,
// found or missing, round after round, and an answer kept from before a change is not given after it.
TEST_F(NEntityTest, LookUpsOfMoreClassesThanAreRememberedKeepAnsweringRight)
{
	TestActor actor;
	PartLookup parts[] = {
	    {FindPart<TestPartA>, actor.AddComponent<TestPartA>()}, {FindPart<TestPartB>, nullptr},
	    {FindPart<TestPartC>, actor.AddComponent<TestPartC>()}, {FindPart<TestPartD>, nullptr},
	    {FindPart<TestPartE>, actor.AddComponent<TestPartE>()}, {FindPart<TestPartF>, nullptr},
	    {FindPart<TestPartG>, actor.AddComponent<TestPartG>()}, {FindPart<TestPartH>, nullptr},
	    {FindPart<TestPartI>, actor.AddComponent<TestPartI>()},
	};
	for (int round = 0; round < 3; ++round)
	{
		// The first two rounds fill and reuse the kept answers; the third adds part D, index 3,
		// whose earlier misses must not be given again.
		if (round == 2)
		{
			parts[3].held = actor.AddComponent<TestPartD>();
		}
		for (unsigned int i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i)
		{
			EXPECT_EQ(parts[i].find(actor), parts[i].held) << "round " << round << ", class " << i;
			// Asked again at once: the answer just kept.
			EXPECT_EQ(parts[i].find(actor), parts[i].held) << "round " << round << ", class " << i;
		}
	}
}
