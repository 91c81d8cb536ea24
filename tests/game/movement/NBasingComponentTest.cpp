/*
 * Exercises the links between bases and the riders they carry: who may join, who is let go, which
 * events are sent and in what order. Bodies get readable names, and their basing events are
 * recorded by the test actions and read back through Events, which also empties the record. Tests
 * therefore call Events once after setting up, to drop the joining events before the part they
 * check. Links are made directly, through contact functions, or by real movement in game steps,
 * and are then read from the parent and children of both sides.
 */
#include <map>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "MovementWorld.h"
#include "NBasingComponent.h"
#include "NCollisionResult.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NPhysicsGlobals.h"
#include "TestActions.h"

namespace
{
const float EPSILON = 1e-4f;

// Bodies that announce every rider joining and leaving them, named so that the events read as
// "based Base Rider"; WorldUp is +z.
class Basing : public MovementWorld
{
protected:
	Basing() { NPhysicsGlobals::WorldUp = NVec3(0, 0, 1); }
	// Runs before the base destructor, so dynamic entities go while the test's own bodies and the
	// action list still exist.
	~Basing() override { game.ClearDynamicEntities(false); }

	// The recorded word is the second token of the action, so "record based" reads back as
	// "based".
	static std::string Node(const char* role, const std::string& keys = "")
	{
		return std::string("<Basing Role=\"") + role + "\" " + keys + ">" + Recording("OnBased", "based") +
		       Recording("OnUnbased", "unbased") + "</Basing>";
	}

	// The name is entered once the body is built, so an event sent during building is not lost and
	// still reads correctly when Events is called later.
	DrivenBody* Named(const char* name, const char* role, const std::string& more = "")
	{
		DrivenBody* body = Body(Node(role) + more);
		names[body] = name;
		return body;
	}

	// The same, owned by the application's dynamic entity list and deleted by its game step.
	DrivenBody* Dynamic(const char* name, const char* role)
	{
		// The file is named after the body, so dynamic bodies within one test need different
		// names.
		const std::string definition = std::string(name) + ".ndd";
		Define(definition, "<Body>" + Node(role) + "<Delete/></Body>");
		DrivenBody* body = NEntityFactory::BuildEntity<DrivenBody>(NHashedString(definition.c_str()), NHandle());
		// The body is kept out of the world's owning list, since the application deletes it;
		// having it in both would delete it twice.
		game.dynamicEntities.push(body);
		names[body] = name;
		return body;
	}

	// The events since the last call, as "event self other".
	std::vector<std::string> Events()
	{
		std::vector<std::string> events;
		for (const TestActions::Call& call : TestActions::Calls)
		{
			// The base is self and the rider is other, giving "based Base Rider". A body that was
			// never named reads as an empty string.
			events.push_back(call.tokens[1] + " " + names[call.self] + " " + names[call.other]);
		}
		TestActions::Calls.clear();
		return events;
	}

	static NBasingComponent* Of(NEntity* body) { return body->GetComponent<NBasingComponent>(); }

	static void Hold(NEntity* base, NEntity* rider)
	{
		// Basing comes first because joining a new base clears the attached flag, which would undo
		// a hold set earlier.
		Of(rider)->TryBaseOn(base->GetHandle());
		Of(rider)->attached = true;
	}

	// Keyed by address, and entries outlive their bodies. A new body at a reused address has to be
	// named again before its events read right.
	std::map<NEntity*, std::string> names;
};

TEST_F(Basing, TheRoleSetsOnlyItsOwnFlagInAnyCaseAndImpartIsADecimalNumber)
{
	// Spaces around a role stop it from matching, whereas spaces around the number do not matter;
	// a word in place of the number gives 0.
	const struct
	{
		const char* keys;
		bool carry;
		bool ride;
		float impart;
	} cases[] = {
	    {"Role='parent' Impart='0.5'", true, false, 0.5f},
	    {"Role='PARENT'", true, false, 0.0f},
	    {"Role=' child '", false, false, 0.0f},
	    {"Role='Child' Impart=' 2 '", false, true, 2.0f},
	    {"Role='both' Impart='half'", false, false, 0.0f},
	    {"", false, false, 0.0f},
	};
	for (const auto& c : cases)
	{
		NBasingComponent basing;
		basing.ApplyDefinitionData(DefinitionXml((std::string("<Basing ") + c.keys + "/>").c_str()));
		EXPECT_EQ(basing.canCarry, c.carry) << c.keys;
		EXPECT_EQ(basing.canRide, c.ride) << c.keys;
		EXPECT_EQ(basing.impart, c.impart) << c.keys;
	}
	// A later role adds to the earlier one; nothing clears a flag.
	NBasingComponent both;
	both.ApplyDefinitionData(DefinitionXml("<Basing Role='parent'/>"));
	both.ApplyDefinitionData(DefinitionXml("<Basing Role='child'/>"));
	both.ApplyDefinitionData(DefinitionXml("<Basing Role='other'/>"));
	EXPECT_TRUE(both.canCarry && both.canRide);
}

TEST_F(Basing, AContactBasesOnlyWhatMayRideOnWhatMayCarryWithTheNormalCloseToUp)
{
	// The first two normals both have unit length and differ in how far they lean: an upward part
	// of 0.8 is refused and 0.81 is accepted, so the limit lies between them. The last two rows
	// point straight up and fail on the roles alone.
	const struct
	{
		const char* riderRole;
		const char* baseRole;
		NVec3 normal;
		bool handled;
	} cases[] = {
	    {"child", "parent", NVec3(0, 0.6f, 0.8f), false},
	    {"child", "parent", NVec3(0, 0.5864300f, 0.81f), true},
	    {"child", "parent", NVec3(0, 0, 1), true},
	    {"child", "child", NVec3(0, 0, 1), false},
	    {"parent", "parent", NVec3(0, 0, 1), false},
	};
	for (const auto& c : cases)
	{
		DrivenBody* rider = Named("Rider", c.riderRole);
		DrivenBody* base = Named("Base", c.baseRole);
		EXPECT_EQ(NBasingComponent::TryBasingCollision(Of(rider), Of(base), c.normal), c.handled) << c.normal.z;
		EXPECT_EQ(Of(rider)->parent, c.handled ? base : nullptr) << c.normal.z;
		EXPECT_EQ(Events(), c.handled ? std::vector<std::string>{"based Base Rider"} : std::vector<std::string>{});
		// Each case builds a new pair, so no link is carried over into the next one.
		DeleteBody(rider);
		DeleteBody(base);
	}
}

TEST_F(Basing, ABaseRisingIntoARiderPicksItUpAndAMarkedBaseIsRefusedWithoutTheReverseTried)
{
	DrivenBody* lift = Named("Lift", "parent");
	DrivenBody* crate = Named("Crate", "child");
	NCollisionResult hit;
	// The lift rose into the crate: the normal points away from the crate, down towards the lift.
	hit.normal = NVec3(0, 0, -1);
	// The lift has no riding role and this normal points down, so the link can only come from the
	// reverse reading, with the crate riding on the lift.
	EXPECT_TRUE(NBasingComponent::ResolveBasingCollision(Of(lift), Of(crate), hit));
	EXPECT_EQ(Of(crate)->parent, lift);
	EXPECT_EQ(Events(), std::vector<std::string>{"based Lift Crate"});

	// Both could ride on the other; the marked one is refused and the other way is not tried.
	DrivenBody* doomed = Body(Node("parent") + "<Basing Role='child'/><Delete/>");
	// Two Basing nodes add up their roles, so both this body and the marked one may carry and
	// ride.
	DrivenBody* mover = Body(Node("child") + "<Basing Role='parent'/>");
	// No game step follows, so the marked body is still there for the checks below to read.
	doomed->GetComponent<NDeleteComponent>()->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	hit.normal = NVec3(0, 0, 1);
	// The contact counts as handled although nobody was based, and that answer is what keeps the
	// reverse from being tried.
	EXPECT_TRUE(NBasingComponent::ResolveBasingCollision(Of(mover), Of(doomed), hit));
	EXPECT_EQ(Of(mover)->parent, nullptr);
	EXPECT_EQ(Of(doomed)->parent, nullptr);
	EXPECT_EQ(Of(doomed)->children.count, 0u);
}

TEST_F(Basing, ARiderIsAnnouncedOnceAndMovingToAnotherBaseLeavesTheFirstBeforeJoiningTheSecond)
{
	DrivenBody* first = Named("First", "parent");
	DrivenBody* second = Named("Second", "parent");
	DrivenBody* rider = Named("Rider", "child");
	Of(rider)->TryBaseOn(first->GetHandle());
	// The same base is named once by its entity and once by its component; the second request must
	// neither link again nor send a second event.
	Of(rider)->TryBaseOn(first->GetComponent<NBasingComponent>()->GetHandle());
	EXPECT_EQ(Events(), std::vector<std::string>{"based First Rider"});

	// Set by hand so that the move has something to clear: even a held rider changes base, and it
	// arrives standing.
	Of(rider)->attached = true;
	Of(rider)->TryBaseOn(second->GetHandle());
	EXPECT_EQ(Events(), (std::vector<std::string>{"unbased First Rider", "based Second Rider"}));
	EXPECT_EQ(Of(first)->children.count, 0u);
	ASSERT_EQ(Of(second)->children.count, 1u);
	EXPECT_EQ(Of(second)->children[0], rider);
	EXPECT_FALSE(Of(rider)->attached);

	// Riding on itself would make it carry itself: refused, by entity and by component alike.
	Of(second)->TryBaseOn(second->GetHandle());
	Of(second)->TryBaseOn(Of(second)->GetHandle());
	// An empty handle is not a way to step off: the rider stays on its present base and no event
	// is sent.
	Of(rider)->TryBaseOn(NHandle());
	EXPECT_EQ(Of(second)->parent, nullptr);
	EXPECT_EQ(Of(rider)->parent, second);
	EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(Basing, AHeldRiderLeavesOnlyWhenForcedAndSettingDownUnforcedReleasesOnlyStandingOnes)
{
	DrivenBody* carrier = Named("Carrier", "parent");
	DrivenBody* item = Named("Item", "child");
	DrivenBody* standing = Named("Standing", "child");
	Hold(carrier, item);
	Of(standing)->TryBaseOn(carrier->GetHandle());
	Events();

	// Neither unforced call moves the held item. The second one goes through both children, lets
	// the standing one go and leaves a single entry.
	Of(item)->TryUnbase(false);
	Of(carrier)->TryUnbaseChildren(false);
	EXPECT_EQ(Of(item)->parent, carrier);
	EXPECT_EQ(Of(standing)->parent, nullptr);
	ASSERT_EQ(Of(carrier)->children.count, 1u);
	EXPECT_EQ(Of(carrier)->children[0], item);
	EXPECT_EQ(Events(), std::vector<std::string>{"unbased Carrier Standing"});

	// Forcing ends the hold as well as the link, so the item is left free and unattached.
	Of(item)->TryUnbase(true);
	EXPECT_EQ(Of(item)->parent, nullptr);
	EXPECT_FALSE(Of(item)->attached);
	EXPECT_EQ(Of(carrier)->children.count, 0u);
	EXPECT_EQ(Events(), std::vector<std::string>{"unbased Carrier Item"});
}

TEST_F(Basing, TheGameStepReleasesEveryRiderOfADeletedBaseOnceAndTakesItOffItsOwnBase)
{
	DrivenBody* ship = Dynamic("Ship", "parent");
	DrivenBody* deck = Dynamic("Deck", "parent");
	std::vector<DrivenBody*> riders = {Dynamic("A", "child"), Dynamic("B", "child"), Dynamic("C", "child")};
	// The role lets the deck carry only; this flag puts it in the middle, riding on the ship while
	// carrying three riders.
	Of(deck)->canRide = true;
	Of(deck)->TryBaseOn(ship->GetHandle());
	for (DrivenBody* rider : riders)
	{
		Of(rider)->TryBaseOn(deck->GetHandle());
	}
	Events();

	deck->GetComponent<NDeleteComponent>()->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	Step();
	// Riders leave in the order they joined, and the deck leaves the ship last. Five entities were
	// listed, so four remain once the deck is gone.
	EXPECT_EQ(Events(),
	          (std::vector<std::string>{"unbased Deck A", "unbased Deck B", "unbased Deck C", "unbased Ship Deck"}));
	for (DrivenBody* rider : riders)
	{
		EXPECT_EQ(Of(rider)->parent, nullptr);
	}
	EXPECT_EQ(Of(ship)->children.count, 0u);
	EXPECT_EQ(game.dynamicEntities.count, 4u);
}

TEST_F(Basing, AnEntityDeletedOutsideTheGameStepLeavesNoLinkNamingItAndTellsNoOne)
{
	DrivenBody* base = Dynamic("Base", "parent");
	DrivenBody* rider = Named("Rider", "child");
	DrivenBody* other = Named("Other", "child");
	DrivenBody* top = Named("Top", "child");
	Of(rider)->TryBaseOn(base->GetHandle());
	Of(other)->TryBaseOn(base->GetHandle());
	// Makes the rider a middle link, with the base below it and a held body on top, so that
	// deleting it must mend both directions.
	Of(rider)->canCarry = true;
	Hold(rider, top);
	Events();

	// Deleted at once, as an inventory does: its base forgets it, what it held stands free.
	DeleteBody(rider);
	ASSERT_EQ(Of(base)->children.count, 1u);
	// The remaining rider was second in the list and has to move up to the first place.
	EXPECT_EQ(Of(base)->children[0], other);
	EXPECT_EQ(Of(top)->parent, nullptr);
	EXPECT_FALSE(Of(top)->attached);

	// The base goes with the list cleared at once.
	game.ClearDynamicEntities(false);
	// The surviving rider must not keep pointing at the deleted base, and no unbasing event is
	// sent for it.
	EXPECT_EQ(Of(other)->parent, nullptr);
	EXPECT_EQ(Events(), std::vector<std::string>{});
	Step();
}

TEST_F(Basing, AnEventThatStripsTheBaseWhileItSetsDownItsRidersEndsTheWalkAndFreesTheRest)
{
	// The event fires on the base while it is still going through its riders, and its action
	// removes the basing component that is doing the work. Riders not yet reached must be freed
	// too.
	DrivenBody* base = Body("<Basing Role='parent'><Event Name='OnUnbased'><Action Text='strip'/></Event></Basing>");
	std::vector<DrivenBody*> riders = {Named("A", "child"), Named("B", "child"), Named("C", "child")};
	for (DrivenBody* rider : riders)
	{
		Of(rider)->TryBaseOn(base->GetHandle());
	}
	Of(base)->TryUnbaseChildren(true);
	EXPECT_EQ(Of(base), nullptr);
	for (DrivenBody* rider : riders)
	{
		EXPECT_EQ(Of(rider)->parent, nullptr);
	}
}

// A crate dropped on a moving lift in a side view lands on it, comes to ride it and is carried
// along step by step.
TEST_F(Basing, ARiderLandingOnAMovingBaseIsCarriedAlongStepByStep)
{
	// Up is now negative y, so a positive y velocity means falling.
	NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	DrivenBody* lift = Named("Lift", "parent", "<Spatial/>" + Box(NVec3(4, 0.5f, 0), "Blocker=\"true\""));
	DrivenBody* crate = Named("Crate", "child",
	                          "<Spatial>" + Vector("Position", NVec3(0, -2, 0)) + "</Spatial>" +
	                              Box(NVec3(0.5f, 0.5f, 0), "Blocker=\"true\""));
	lift->SetPriority(-1);
	// 64 units a second over a step of 1/64 s is 1 unit a step. From y = -2 the crate reaches
	// touching height, -1, after one step, so four steps leave room to land.
	crate->Velocity() = NVec3(0, 64, 0);
	Step(4);
	ASSERT_EQ(Of(crate)->parent, lift);
	EXPECT_EQ(Events(), std::vector<std::string>{"based Lift Crate"});
	const NVec3 landed = crate->Position();
	// Half heights of 0.5 and 0.5 put touching centres 1 apart; the crate is expected to rest a
	// further 0.015 above that, at y = -1.015.
	EXPECT_NEAR(landed.y, -1 - 0.015f, EPSILON);

	// With its own velocity cleared, the crate can gain its 4 units in x only by being carried:
	// the lift moves 1 unit in each of four steps.
	crate->Velocity() = NVec3();
	lift->Velocity() = NVec3(64, 0, 0);
	Step(4);
	// Compared exactly, because steps of 1/64 s add up without rounding; the crate's position is
	// compared with a tolerance.
	EXPECT_EQ(lift->Position().x, 4.0f);
	EXPECT_NEAR(crate->Position().x, landed.x + 4.0f, EPSILON);
	EXPECT_NEAR(crate->Position().y, landed.y, EPSILON);
	EXPECT_EQ(Events(), std::vector<std::string>{});
}
} // namespace
