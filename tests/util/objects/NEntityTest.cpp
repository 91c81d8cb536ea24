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
		gComponentsDeleted = 0;
	}
};
} // namespace

TEST_F(NEntityTest, BaseClassLookupAddsACacheEntryWithoutASecondDelete)
{
	TestActor* actor = new TestActor();
	TestCircle* circle = actor->AddComponent<TestCircle>();
	EXPECT_EQ(actor->GetComponentEntryCount(), 1u);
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
	TestLookupOnDelete::siblingSeen = reinterpret_cast<TestShape*>(1);
	TestLookupOnDelete::absentSeen = reinterpret_cast<TestSquare*>(1);
	delete actor;
	EXPECT_EQ(gComponentsDeleted, 1);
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
	actor.RemoveAllComponents();
	EXPECT_EQ(actor.GetComponent<TestShape>(), nullptr);
	EXPECT_EQ(actor.GetComponent<TestCircle>(), nullptr);
	EXPECT_EQ(actor.GetComponent<TestSpatial>(), nullptr);
	EXPECT_EQ(actor.GetComponentEntryCount(), 0u);
}
