/*
 * Checks when hidden things stay invisible and when a pop-in block blocks a mover and pops. The
 * PopBlock fixture builds a block from definitions, then calls the collision callbacks directly
 * with made-up hit normals instead of running physics. Event actions add to variables in the
 * block's NDataComponent, so a test reads how often a pop or touch event ran. The list of action
 * callbacks is static, so the fixture swaps in its own and restores the old one afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DefinitionXml.h"
#include "HiddenComponent.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NDataComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NPhysicsGlobals.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSpatialComponent.h"
#include "PopComponent.h"
#include "TestValues.h"

// The hidden and pop-in components on entities built here, without a running game: no game means
// no player, so no mask.

namespace
{
// The OnTouch action adds 1 to Touches on the block itself, which shows whether the shape's own
// reaction still runs once the pop component has hooked in.
const char* const BLOCK = "<Collision Blocker='true'><Primitive Type='Box'><Extents><Vector X='8' Y='8'/></Extents>"
                          "</Primitive><Event Name='OnTouch'><Action Text='inc Self Touches 1'/></Event></Collision>";

TEST(HiddenComponent, FullyIsSetByTrueInAnyCaseAndNeverCleared)
{
	const struct
	{
		const char* first;
		const char* second;
		bool fully;
	} cases[] = {
	    {"<Hidden/>", nullptr, false},
	    {"<Hidden Fully='TRUE'/>", nullptr, true},
	    {"<Hidden Fully='yes'/>", nullptr, false},
	    {"<Hidden Fully='True'/>", "<Hidden Fully='no'/>", true},
	    {"<Hidden Fully='true'/>", "<Hidden/>", true},
	};
	// Values other than true are ignored, not read as false, so a later 'no' or a missing Fully
	// leaves an earlier true in place.
	for (const auto& c : cases)
	{
		NEntity entity;
		HiddenComponent* hidden = entity.AddComponent<HiddenComponent>();
		hidden->ApplyDefinitionData(DefinitionXml(c.first));
		if (c.second)
			hidden->ApplyDefinitionData(DefinitionXml(c.second));
		EXPECT_EQ(hidden->fullyHidden, c.fully) << c.first;
	}
}

TEST(HiddenComponent, WithoutAPlayerItIsNeverShown)
{
	NEntity entity;
	NRenderableComponent* renderables = entity.AddComponent<NRenderableComponent>();
	NRenderableInterface drawn;
	renderables->AddRenderable(&drawn, NHashedString());
	HiddenComponent* hidden = entity.AddComponent<HiddenComponent>();
	hidden->ApplyDefinitionData(DefinitionXml("<Hidden/>"));
	EXPECT_FALSE(drawn.visible);
	// Made visible by hand, so that PostLoad has something to change; otherwise the check would
	// pass on the state left by the definition.
	drawn.visible = true;
	hidden->PostLoad();
	EXPECT_FALSE(drawn.visible) << "decided again once the entity is built";
	// The list holds the address of a local that is destroyed before the entity, so it is emptied
	// while both still exist.
	renderables->renderables.clear();
}

class PopBlock : public testing::Test
{
protected:
	void SetUp() override
	{
		// Up is negative y here, which is why a hit on the underside has the normal (0, 1).
		NPhysicsGlobals::WorldUp = NVec3(0.0f, -1.0f, 0.0f);
		// The events' lines are split and run as at start-up.
		NString::SeedStandardSymbols();
		// Leaves DefaultAction as the sole handler, so an inc line is carried out by it alone.
		savedActions = NLogicApplicator::ActionCallbacks;
		NLogicApplicator::ActionCallbacks.clear();
		NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	}

	void TearDown() override
	{
		block.reset();
		NLogicApplicator::ActionCallbacks = savedActions;
	}

	// A block at the origin, built as a definition builds it, its pop set up.
	NEntity& Block(bool data = true, const char* collision = BLOCK)
	{
		block = std::make_unique<NEntity>();
		block->AddComponent<NSpatialComponent>();
		block->AddComponent<NCollisionComponent>()->ApplyDefinitionData(DefinitionXml(collision));
		if (data)
			block->AddComponent<NDataComponent>();
		block->AddComponent<PopComponent>()->ApplyDefinitionData(
		    DefinitionXml("<Pop><Event Name='OnPop'><Action Text='inc Self Pops 1'/></Event></Pop>"));
		block->GetComponent<PopComponent>()->PostLoad();
		if (data)
		{
			NDataComponent* variables = block->GetComponent<NDataComponent>();
			for (const char* name : {"Pops", "Touches"})
			{
				// The counters start as integers at 0, so a count that never rose reads "int 0".
				variables->CreateMappedValue(NHashedString(name));
				variables->SetValue(NHashedString(name), IntValue(0));
			}
		}
		return *block;
	}

	NCollisionInterface* Shape() { return block->GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString()); }

	static NCollisionResult Hit(float nx, float ny)
	{
		NCollisionResult hit;
		hit.normal = NVec3(nx, ny, 0.0f);
		return hit;
	}

	// Gives type and value as text, such as "int 1", so a variable of the wrong type fails too.
	std::string Count(const char* name)
	{
		GenericData value;
		block->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value);
		return Describe(value);
	}

	NCollisionBox mover;
	std::unique_ptr<NEntity> block;
	NUtilVector<NActionCallback> savedActions;
};

// The hit normal is the block's surface as the mover meets it: (0, 1) is its underside.
TEST_F(PopBlock, OnlyAHitMoreThanFortyFiveDegreesUnderneathIsBlockedBeforeThePop)
{
	Block();
	// The normal (0.6, 0.8) lies about 37 degrees from straight underneath and is blocked; equal
	// parts make 45 degrees, which is not enough.
	const struct
	{
		float nx, ny;
		bool blocked;
	} cases[] = {
	    {0.0f, 1.0f, true},
	    {0.6f, 0.8f, true},
	    {0.707107f, 0.707107f, false},
	    {1.0f, 0.0f, false},
	    {0.0f, -1.0f, false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(PopComponent::BlocksOtherResult(Shape(), &mover, Hit(c.nx, c.ny)), c.blocked) << c.nx << "," << c.ny;
	EXPECT_EQ(Count("Pops"), "int 0") << "asking pops nothing";
	EXPECT_FALSE(block->GetComponent<PopComponent>()->IsVisible());
	GenericData made;
	EXPECT_TRUE(block->GetComponent<NDataComponent>()->GetValue(NHashedString("POPCOMPVIS"), made))
	    << "the variable is made false";
	EXPECT_EQ(Describe(made), "bool false");

	// Once popped, the block is solid from every side, so the cases that were let through before
	// now block as well.
	block->GetComponent<PopComponent>()->Pop();
	for (const auto& c : cases)
		EXPECT_TRUE(PopComponent::BlocksOtherResult(Shape(), &mover, Hit(c.nx, c.ny))) << "popped";
}

TEST_F(PopBlock, TheHitThatStrikesItFromBelowPopsItThenTheShapesOwnReactionRuns)
{
	Block();
	NCollisionInterface* shape = Shape();
	ASSERT_EQ(shape->GetOtherHitMeCallback(), &PopComponent::OnHitBy);
	shape->GetOtherHitMeCallback()(shape, &mover, Hit(1.0f, 0.0f));
	EXPECT_EQ(Count("Pops"), "int 0") << "from the side";
	EXPECT_EQ(Count("Touches"), "int 1") << "the touch event as before";
	// Two strikes from below, but the first has already popped the block: Pops rises once, while
	// Touches rises for both.
	shape->GetOtherHitMeCallback()(shape, &mover, Hit(0.0f, 1.0f));
	shape->GetOtherHitMeCallback()(shape, &mover, Hit(0.0f, 1.0f));
	EXPECT_EQ(Count("Pops"), "int 1") << "a popped block pops no more";
	EXPECT_EQ(Count("Touches"), "int 3");

	// A repeated PostLoad must neither lose the shape's earlier reaction nor chain it twice, so
	// one more hit takes Touches from 3 to exactly 4.
	block->GetComponent<PopComponent>()->PostLoad();
	shape->GetOtherHitMeCallback()(shape, &mover, Hit(1.0f, 0.0f));
	EXPECT_EQ(Count("Touches"), "int 4") << "a second set-up keeps the touch, once";

	Block(true, "<Collision><Primitive Type='Box'><Extents><Vector X='8' Y='8'/></Extents></Primitive></Collision>");
	// The shape is fetched again because Block has just replaced the entity that the earlier
	// pointer belonged to.
	Shape()->GetOtherHitMeCallback()(Shape(), &mover, Hit(0.0f, 1.0f));
	EXPECT_EQ(Count("Pops"), "int 0") << "a block that is no blocker never pops";
}

TEST_F(PopBlock, WithoutDataItIsNeverPoppedSoEveryStrikePopsIt)
{
	// The popped state is kept in a data variable, so without an NDataComponent Pop has nowhere to
	// record it and IsVisible stays false.
	Block(false);
	PopComponent* pop = block->GetComponent<PopComponent>();
	EXPECT_FALSE(pop->IsVisible());
	pop->Pop();
	EXPECT_FALSE(pop->IsVisible());
	// The angle rule still decides, as for a block not yet popped: struck from below it blocks,
	// from above it does not.
	EXPECT_TRUE(PopComponent::BlocksOtherResult(Shape(), &mover, Hit(0.0f, 1.0f)));
	EXPECT_FALSE(PopComponent::BlocksOtherResult(Shape(), &mover, Hit(0.0f, -1.0f))) << "landed on, it lets go";
}
} // namespace
