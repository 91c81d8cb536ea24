/*
 * Checks run-time class queries, checked casts and Resolve, which starts from an entity or
 * component and finds a related object of a wanted class. Class names are compared as hashed
 * strings along the chain of parents. Resolve first accepts the object itself, then goes through
 * the owning entity to the entity or one of its components, and gives null when nothing fits.
 */
#include <gtest/gtest.h>

#include "FreshHandleTable.h"
#include "RTTIClasses.h"

using NRTTIBaseTest = FreshHandleTable;

TEST_F(NRTTIBaseTest, IsAAnswersForTheClassAndEveryAncestorOnly)
{
	NEntity entity;
	TestCircle circle;
	TestPlayer player;
	struct Case
	{
		NRTTIBase* object;
		const char* name;
		bool expected;
	};
	// "testshape" matches TestShape because hashed names ignore case by default. TestSquare is a
	// sibling of TestCircle, not an ancestor, so it must answer false.
	const Case cases[] = {
	    {&entity, "NEntity", true},    {&entity, "NRTTIBase", true},   {&entity, "NComponent", false},
	    {&circle, "TestCircle", true}, {&circle, "testshape", true},   {&circle, "NComponent", true},
	    {&circle, "NRTTIBase", true},  {&circle, "TestSquare", false}, {&circle, "NEntity", false},
	    {&player, "TestActor", true},  {&player, "NEntity", true},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.object->IsA(NHashedString(c.name)), c.expected) << c.name;
	}
}

TEST_F(NRTTIBaseTest, GetClassNameGivesTheMostDerivedClass)
{
	NComponent component;
	TestSquare square;
	NRTTIBase* asBase = &square;
	EXPECT_STREQ(component.GetClassName().getString(), "NComponent");
	EXPECT_STREQ(asBase->GetClassName().getString(), "TestSquare");
	EXPECT_EQ(NRTTIBase::StaticGetClassName(), NHashedString("NRTTIBase"));
	EXPECT_TRUE(TestSquare::StaticIsA(NHashedString("TestShape")));
	EXPECT_FALSE(NRTTIBase::StaticIsA(NHashedString("NEntity")));
}

TEST_F(NRTTIBaseTest, CastChecksTheRunTimeClass)
{
	NEntity entity;
	TestCircle circle;
	EXPECT_EQ(Cast<NComponent>(nullptr), nullptr);
	EXPECT_EQ(Cast<NComponent>(&entity), nullptr);
	EXPECT_EQ(Cast<NEntity>(&entity), &entity);
	// The cast accepts an ancestor of the run-time class; the sibling TestSquare below gives null.
	EXPECT_EQ(Cast<TestShape>(&circle), &circle);
	EXPECT_EQ(Cast<TestSquare>(&circle), nullptr);
}

namespace
{
// An actor with a shape and a spatial component. Resolving through collision shapes is
// tested with the shapes themselves, in the game library's tests.
class ResolveTest : public FreshHandleTable
{
protected:
	void SetUp() override
	{
		// The base set-up runs first and its tear-down last, so the actor is made and deleted
		// while the handle table is in the fixture's care.
		FreshHandleTable::SetUp();
		actor = new TestActor();
		circle = actor->AddComponent<TestCircle>();
		spatial = actor->AddComponent<TestSpatial>();
	}

	void TearDown() override
	{
		delete actor;
		FreshHandleTable::TearDown();
	}

	TestActor* actor = nullptr;
	TestCircle* circle = nullptr;
	TestSpatial* spatial = nullptr;
};
} // namespace

TEST_F(ResolveTest, FindsTheEntityFromAComponent)
{
	EXPECT_EQ(Resolve<TestActor>(circle), actor);
	EXPECT_EQ(Resolve<NEntity>(spatial), actor);
	EXPECT_EQ(Resolve<TestActor>(actor), actor);
	// The owner is a plain TestActor, so asking for the derived TestPlayer fails.
	EXPECT_EQ(Resolve<TestPlayer>(circle), nullptr);
	EXPECT_EQ(Resolve<TestActor>(nullptr), nullptr);
}

TEST_F(ResolveTest, FindsAComponentThroughTheEntity)
{
	EXPECT_EQ(Resolve<TestShape>(actor), circle);
	// A spatial component is no circle, so the search goes up to the actor and down to its sibling
	// component.
	EXPECT_EQ(Resolve<TestCircle>(spatial), circle);
	EXPECT_EQ(Resolve<TestSquare>(actor), nullptr);
}

TEST_F(ResolveTest, ComponentOfTheWantedClassAnswersForItself)
{
	// Made without AddComponent, it has no owner to search through, and the test must delete it
	// itself.
	TestCircle* loose = new TestCircle();
	EXPECT_EQ(Resolve<TestShape>(loose), loose);
	EXPECT_EQ(Resolve<TestSquare>(loose), nullptr);
	EXPECT_EQ(Resolve<TestActor>(loose), nullptr);
	delete loose;
}
