/*
 * Checks how a frobber finds a target and what happens when it frobs it. Update runs the search
 * and stores the result in target, which Frob then resolves and acts on; Found runs the search
 * alone. Callbacks log to Heard and definition events log to TestActions, so together the two show
 * what ran and in which order. Cases that share a test delete their bodies, so that none is met by
 * the next search.
 */
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "InteractionWorld.h"
#include "NCollisionPoint.h"
#include "NFacingComponent.h"
#include "TestActions.h"

namespace
{
class NFrobComponentTest : public InteractionWorld
{
public:
	// Public so that the free callback DeleteOwner can reach the protected DeleteBody.
	void DeleteOwnerNow(NEntity* owner) { DeleteBody(owner); }
};

// Shared by all tests here and not reset by the fixture, so a test that reads it clears it first.
std::vector<std::string> Heard;

bool Refuse(NEntity*, NHandle)
{
	return false;
}

bool Allow(NEntity*, NHandle)
{
	Heard.push_back("asked");
	return true;
}

// Notes how many definition events had run when the callback was called, which is what proves the
// order of the two.
void Reacted(NEntity* owner, NHandle frobber)
{
	Heard.push_back("callback of " + std::string(owner->GetComponent<NFrobComponent>() ? "a target" : "?") +
	                (Cast<NEntity>(frobber) != nullptr ? " by an entity" : "") + " after " +
	                std::to_string(TestActions::Calls.size()) + " events");
}

TEST_F(NFrobComponentTest, AFreshComponentHasTheDocumentedSettings)
{
	NFrobComponent* frob = FrobOf(Body("<Frob/>"));
	EXPECT_EQ(frob->reach, 1.0f);
	EXPECT_EQ(frob->sweepPrimitiveName, gNullStr);
	EXPECT_EQ(frob->promptOffset, 0.0f);
	// All bits except 0x2, 0x10 and 0x800, which together make 0x812.
	EXPECT_EQ(frob->filterMask, 0xFFFFF7EDu);
	EXPECT_EQ(static_cast<NRTTIBase*>(frob->target), nullptr);
	EXPECT_EQ(frob->GetSerialDataTag(), NHashedString("Frob"));
	EXPECT_TRUE(frob->IsA(NHashedString("NSerialComponent")));
}

TEST_F(NFrobComponentTest, OffsetIsReadAsADecimalNumber)
{
	const struct
	{
		const char* definition;
		float offset;
	} cases[] = {
	    {"<Frob/>", 0.0f},
	    {"<Frob Offset=\"8\"/>", 8.0f},
	    {"<Frob Offset=\"-2.5\"/>", -2.5f},
	    {"<Frob Offset=\"up\"/>", 0.0f},
	};
	// Text that is not a number, such as "up", gives 0, the same as leaving the attribute out.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.definition);
		EXPECT_EQ(FrobOf(Body(c.definition))->promptOffset, c.offset);
	}
}

TEST_F(NFrobComponentTest, OnlyShapesWhoseFilterSharesABitWithTheMaskAreTargets)
{
	// One shared bit is enough. With the default mask, 0x12 and 0x802 consist of masked-out bits
	// alone and share nothing, while 0x13 still shares 0x1. A filter of 0 shares nothing even with
	// a full mask, which is what hides the frobber's own box from the search.
	const struct
	{
		unsigned int filter;
		unsigned int mask;
		bool found;
	} cases[] = {
	    {0x1, NFrobComponent::DEFAULT_FILTER_MASK, true},
	    {0x12, NFrobComponent::DEFAULT_FILTER_MASK, false},
	    {0x802, NFrobComponent::DEFAULT_FILTER_MASK, false},
	    {0x13, NFrobComponent::DEFAULT_FILTER_MASK, true},
	    {0x12, 0xFFFFFFFFu, true},
	    {0x0, 0xFFFFFFFFu, false},
	    {0x0, NFrobComponent::DEFAULT_FILTER_MASK, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << "filter " << c.filter << " mask " << c.mask);
		DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
		FrobOf(frobber)->filterMask = c.mask;
		DrivenBody* thing = Thing(NVec3(3, 0, 0));
		thing->Main()->SetCollisionFilterType(c.filter);
		EXPECT_EQ(Found(frobber), c.found ? thing : nullptr);
		DeleteBody(frobber);
		DeleteBody(thing);
	}
}

TEST_F(NFrobComponentTest, TheSearchSweepsAlongTheFacingAndTriesTheStartWhenItRunsClear)
{
	// The frobber's box ends at 0.5 and travels 4, so it covers up to 4.5. A thing at 3 begins at
	// 2.5 and is met; one at 6 begins at 5.5 and is not. At 0.5 the boxes already overlap, so the
	// thing is found without any sweep.
	const struct
	{
		const char* what;
		int facing;
		float thingX;
		bool found;
	} cases[] = {
	    {"left finds what is at -x", NFacingComponent::FACING_LEFT, -3.0f, true},
	    {"left misses what is at +x", NFacingComponent::FACING_LEFT, 3.0f, false},
	    {"right finds what is at +x", NFacingComponent::FACING_RIGHT, 3.0f, true},
	    {"right stops at its reach", NFacingComponent::FACING_RIGHT, 6.0f, false},
	    {"no facing sweeps nothing", NFacingComponent::FACING_NONE, 3.0f, false},
	    {"an unknown facing sweeps nothing", 7, -3.0f, false},
	    {"no facing still finds what overlaps the start", NFacingComponent::FACING_NONE, 0.5f, true},
	    {"so does an unknown facing", -1, -0.5f, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		DrivenBody* frobber = Frobber(NVec3(0, 0, 0), c.facing);
		DrivenBody* thing = Thing(NVec3(c.thingX, 0, 0));
		FrobOf(frobber)->Update();
		EXPECT_EQ(Cast<NEntity>(FrobOf(frobber)->target), c.found ? thing : nullptr);
		DeleteBody(frobber);
		DeleteBody(thing);
	}
}

TEST_F(NFrobComponentTest, AnotherPrimitiveCanBeSweptByName)
{
	DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
	DrivenBody* thing = Thing(NVec3(3, 0, 0));
	FrobOf(frobber)->sweepPrimitiveName = NHashedString("FrobSweep");
	// An unknown name must give no target. Falling back to the main box would have found the
	// thing.
	EXPECT_EQ(Found(frobber), nullptr) << "no primitive of that name";
	NCollisionPoint* point = new NCollisionPoint();
	point->controller = frobber->Spatial();
	// Like the main box, the point takes filter 0 so that a sweep does not meet it.
	point->SetCollisionFilterType(0);
	frobber->Collision()->AddPrimitive(point, NHashedString("FrobSweep"));
	EXPECT_EQ(Found(frobber), thing);
}

// Only the first shape met is examined.
TEST_F(NFrobComponentTest, AVetoOrAMissingComponentOnTheFirstHitLeavesNoTarget)
{
	const struct
	{
		const char* what;
		std::string nearComponents;
		NFrobComponent::CanFrobCallback canFrob;
		NFrobComponent::CanBeFrobbedByCallback canBeFrobbed;
		bool nearFound;
	} cases[] = {
	    {"no veto", "<Frob/>", nullptr, nullptr, true},
	    {"both sides agree", "<Frob/>", Allow, Allow, true},
	    {"the frobber vetoes", "<Frob/>", Refuse, nullptr, false},
	    {"the target vetoes", "<Frob/>", nullptr, Refuse, false},
	    {"the first hit cannot be frobbed", "", nullptr, nullptr, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
		// The near box spans 1.5 to 2.5 and the far one 3 to 4, both within the 4.5 the sweep
		// covers. The far thing could be frobbed in every case, so finding nothing shows that the
		// search does not go on past a refused first hit.
		DrivenBody* nearThing = Thing(NVec3(2, 0, 0), c.nearComponents);
		DrivenBody* farThing = Thing(NVec3(3.5f, 0, 0));
		FrobOf(frobber)->SetCanFrobCallback(c.canFrob);
		// In the last case the near thing has no such component, so there is nothing to set a
		// callback on.
		if (NFrobComponent* nearFrob = FrobOf(nearThing))
		{
			nearFrob->SetCanBeFrobbedByCallback(c.canBeFrobbed);
		}
		EXPECT_EQ(Found(frobber), c.nearFound ? nearThing : nullptr);
		DeleteBody(frobber);
		DeleteBody(nearThing);
		DeleteBody(farThing);
	}
}

TEST_F(NFrobComponentTest, FrobRunsTheTargetsCallbackThenItsEventAndNotTheFrobbersOwn)
{
	Heard.clear();
	DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
	// The frobber gets an event and a callback of its own, so that running the wrong side's
	// reaction would show up in the logs.
	frobber->GetComponent<NFrobComponent>()->ApplyDefinitionData(
	    DefinitionXml(("<Frob>" + Recording("OnFrobbed", "frobber reacted") + "</Frob>").c_str()));
	DrivenBody* target = Thing(NVec3(3, 0, 0), "<Frob>" + Recording("OnFrobbed", "frobbed") + "</Frob>");
	FrobOf(target)->SetOnFrobbedCallback(Reacted);
	FrobOf(frobber)->SetOnFrobbedCallback(Reacted);
	NFrobComponent* frob = FrobOf(frobber);
	EXPECT_FALSE(frob->Frob()) << "no target yet";
	EXPECT_TRUE(Heard.empty());
	EXPECT_TRUE(TestActions::Calls.empty());

	frob->Update();
	ASSERT_EQ(Cast<NEntity>(frob->target), target);
	EXPECT_TRUE(frob->Frob());
	// "After 0 events" shows that the callback came before the target's event.
	EXPECT_EQ(Heard, std::vector<std::string>({"callback of a target by an entity after 0 events"}));
	ASSERT_EQ(TestActions::Lines(), std::vector<std::string>({"record|frobbed"}));
	// The event runs with the target as self and the frobber as other.
	EXPECT_EQ(TestActions::Calls[0].self, target);
	EXPECT_EQ(TestActions::Calls[0].other, frobber);

	// The target is held by handle, so once the body is deleted Frob finds nothing and adds to
	// neither log.
	DeleteBody(target);
	EXPECT_FALSE(frob->Frob()) << "a deleted target does not resolve";
	EXPECT_EQ(Heard.size(), 1u);
	EXPECT_EQ(TestActions::Calls.size(), 1u);
}

// A target that has lost its interaction component has nothing to react with, yet resolves.
TEST_F(NFrobComponentTest, FrobOnATargetWithoutAnInteractionComponentRunsNothing)
{
	Heard.clear();
	DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
	DrivenBody* plain = Thing(NVec3(3, 0, 0), "");
	NFrobComponent* frob = FrobOf(frobber);
	// Set by hand, because the search would not choose an entity without the component.
	frob->target = plain->GetHandle();
	EXPECT_TRUE(frob->Frob());
	EXPECT_TRUE(Heard.empty());
	EXPECT_TRUE(TestActions::Calls.empty());
}

// Callbacks are plain functions and cannot capture the test, so the running fixture is reached
// through this pointer. A test must set it before using DeleteOwner.
NFrobComponentTest* Running = nullptr;

void DeleteOwner(NEntity* owner, NHandle)
{
	Running->DeleteOwnerNow(owner);
}

TEST_F(NFrobComponentTest, ACallbackThatDeletesItsTargetEndsTheReaction)
{
	Running = this;
	DrivenBody* frobber = Frobber(NVec3(0, 0, 0), NFacingComponent::FACING_RIGHT);
	DrivenBody* target = Thing(NVec3(3, 0, 0), "<Frob>" + Recording("OnFrobbed", "frobbed") + "</Frob>");
	FrobOf(target)->SetOnFrobbedCallback(DeleteOwner);
	NFrobComponent* frob = FrobOf(frobber);
	frob->Update();
	// The target has to be resolved again after the callback. Its event would otherwise run on a
	// deleted entity, so Frob reports false and the event log stays empty.
	EXPECT_FALSE(frob->Frob()) << "the target is gone";
	EXPECT_TRUE(TestActions::Calls.empty());
}

TEST_F(NFrobComponentTest, TheCallbacksAreStoredAndAskedWithTheOwner)
{
	DrivenBody* body = Body("<Frob/>");
	NFrobComponent* frob = FrobOf(body);
	// With no callback set, both questions are answered yes.
	EXPECT_TRUE(frob->CanFrob(NHandle()));
	EXPECT_TRUE(frob->CanBeFrobbedBy(NHandle()));
	frob->SetCanFrobCallback(Refuse);
	frob->SetCanBeFrobbedByCallback(Allow);
	frob->SetOnFrobbedCallback(Reacted);
	EXPECT_EQ(frob->GetCanFrobCallback(), Refuse);
	EXPECT_EQ(frob->GetCanBeFrobbedByCallback(), Allow);
	EXPECT_EQ(frob->GetOnFrobbedCallback(), Reacted);
	EXPECT_FALSE(frob->CanFrob(body->GetHandle()));
	Heard.clear();
	EXPECT_TRUE(frob->CanBeFrobbedBy(body->GetHandle()));
	// A single entry shows that the callback was asked exactly once.
	EXPECT_EQ(Heard, std::vector<std::string>({"asked"}));
}
} // namespace
