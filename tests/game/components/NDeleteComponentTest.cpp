/*
 * Checks the deletion component from request to save, and the links between entities that want to
 * hear of each other's end. TryDelete records a mode and hides the entity's registered
 * renderables, and SaveToSerialData turns the recorded mode into a child node. A link is held
 * twice, in the leader's followers and in the follower's leaders, and both sides must go together
 * whichever entity ends first. The callbacks write to one shared list, which the follower tests
 * clear before they start. The last test lets a lifetime component make the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DefinitionXml.h"

#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NLifetimeComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NodeDump.h"

TEST(NDeleteComponentTest, ARequestRecordsItsModeAndHidesTheEntityUnlessItIsRefused)
{
	struct Case
	{
		const char* what;
		bool deletable;
		EDeletionMode requested;
		EDeletionMode recorded;
		bool hidden;
	};
	// The recorded mode differs from the requested one in the last row alone, where the entity is
	// not deletable; there the body must stay visible too.
	const Case cases[] = {
	    {"plain deletion", true, EDeletionMode_Delete, EDeletionMode_Delete, true},
	    {"dead for good", true, EDeletionMode_Dead, EDeletionMode_Dead, true},
	    {"no request", true, EDeletionMode_None, EDeletionMode_None, false},
	    {"not deletable", false, EDeletionMode_Dead, EDeletionMode_None, false},
	};
	for (const Case& c : cases)
	{
		NEntity entity;
		// Declared after the entity, the body is destroyed before it, so the entity's end must not
		// reach into the renderables it has registered.
		NRenderableInterface body;
		entity.AddComponent<NRenderableComponent>()->AddRenderable(&body, NHashedString("Body"));
		NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
		deletion->deletable = c.deletable;
		deletion->TryDelete(c.requested, NDefFileNode::GetDummyNode());
		EXPECT_EQ(deletion->mode, c.recorded) << c.what;
		EXPECT_EQ(body.visible, !c.hidden) << c.what;
	}
}

TEST(NDeleteComponentTest, AHalfDeadRequestKeepsACopyOfItsNodeAndAStrongerRequestReplacesTheMode)
{
	NEntity entity;
	NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
	NDefFileNode session;
	session.Name = NHashedString("SessionGUID");
	session.Pairs[NHashedString("SessionGUID")] = "0000beef";
	deletion->TryDelete(EDeletionMode_HalfDead, session);
	// Changed after the request: the component must still read 0000beef, which it can do only if
	// it copied the node.
	session.Pairs[NHashedString("SessionGUID")] = "changed";
	EXPECT_EQ(deletion->mode, EDeletionMode_HalfDead);
	EXPECT_EQ(deletion->halfDeadNode.Name, NHashedString("SessionGUID"));
	EXPECT_STREQ(deletion->halfDeadNode.GetKeyValue(NHashedString("SessionGUID")).GetText(), "0000beef");
	deletion->TryDelete(EDeletionMode_Dead, NDefFileNode::GetDummyNode());
	EXPECT_EQ(deletion->mode, EDeletionMode_Dead);
}

namespace
{
// Two requests made one after the other on the same component, and the mode that must stand after
// both.
struct Sequence
{
	const char* what;
	EDeletionMode first;
	EDeletionMode second;
	EDeletionMode kept;
};

// A plain deletion after one the save remembers keeps that one: a collected item cleared with
// its room in the same step stays collected.
const Sequence Sequences[] = {
    {"plain after dead", EDeletionMode_Dead, EDeletionMode_Delete, EDeletionMode_Dead},
    {"plain after half-dead", EDeletionMode_HalfDead, EDeletionMode_Delete, EDeletionMode_HalfDead},
    {"dead after plain", EDeletionMode_Delete, EDeletionMode_Dead, EDeletionMode_Dead},
    {"half-dead after dead", EDeletionMode_Dead, EDeletionMode_HalfDead, EDeletionMode_HalfDead},
    {"none after plain", EDeletionMode_Delete, EDeletionMode_None, EDeletionMode_Delete},
};
} // namespace

TEST(NDeleteComponentTest, ALaterRequestReplacesTheModeUnlessItIsNoneOrAPlainDeleteAfterARememberedOne)
{
	for (const Sequence& c : Sequences)
	{
		NEntity entity;
		NRenderableInterface body;
		entity.AddComponent<NRenderableComponent>()->AddRenderable(&body, NHashedString("Body"));
		NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
		deletion->TryDelete(c.first, NDefFileNode::GetDummyNode());
		// Shown again by hand: only an accepted request touches the visibility.
		body.visible = true;
		deletion->TryDelete(c.second, NDefFileNode::GetDummyNode());
		EXPECT_EQ(deletion->mode, c.kept) << c.what;
		// Hiding does not depend on the mode changing: a plain deletion after a dead one keeps
		// Dead, yet it hides the body again. None is the one request that leaves it shown.
		EXPECT_EQ(body.visible, c.second == EDeletionMode_None) << c.what;
	}
}

TEST(NDeleteComponentTest, OnlyDeadTrueInAnyCaseMarksTheEntityAndHidesWhatIsRegisteredBefore)
{
	const struct
	{
		const char* node;
		EDeletionMode mode;
	} cases[] = {
	    {"<Delete Dead='TRUE'/>", EDeletionMode_Dead},
	    {"<Delete Dead='true'/>", EDeletionMode_Dead},
	    {"<Delete Dead='false'/>", EDeletionMode_None},
	    {"<Delete Dead='1'/>", EDeletionMode_None},
	    {"<Delete HalfDead='true'/>", EDeletionMode_None},
	    {"<Delete/>", EDeletionMode_None},
	};
	for (const auto& c : cases)
	{
		NEntity entity;
		NRenderableInterface body;
		entity.AddComponent<NRenderableComponent>()->AddRenderable(&body, NHashedString("Body"));
		NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
		// The body is registered by now, so a node that marks the entity can hide it at once.
		deletion->ApplyDefinitionData(DefinitionXml(c.node));
		EXPECT_EQ(deletion->mode, c.mode) << c.node;
		EXPECT_EQ(body.visible, c.mode == EDeletionMode_None) << c.node;
	}
	// A definition is refused like any other request when the entity is not deletable.
	NEntity unshown;
	NDeleteComponent* deletion = unshown.AddComponent<NDeleteComponent>();
	deletion->deletable = false;
	deletion->ApplyDefinitionData(DefinitionXml("<Delete Dead='true'/>"));
	EXPECT_EQ(deletion->mode, EDeletionMode_None);
}

TEST(NDeleteComponentTest, TheSavedNodeSaysDeadOrHalfDeadWithTheRequestersNode)
{
	// The table below keeps a pointer to this node, so it has to outlive the loop.
	NDefFileNode session = DefinitionXml("<SessionGUID SessionGUID='0000002a'/>");
	const struct
	{
		EDeletionMode mode;
		const NDefFileNode* node;
		const char* saved;
	} cases[] = {
	    {EDeletionMode_Dead, &NDefFileNode::GetDummyNode(), "Entity(){Delete(Dead=true,){};}"},
	    {EDeletionMode_HalfDead, &NDefFileNode::GetDummyNode(), "Entity(){Delete(HalfDead=true,){};}"},
	    {EDeletionMode_HalfDead, &session,
	     "Entity(){Delete(HalfDead=true,){SessionGUID(SessionGUID=0000002a,){};};}"},
	    {EDeletionMode_Delete, &session, "Entity(){}"},
	    {EDeletionMode_None, &session, "Entity(){}"},
	};
	for (const auto& c : cases)
	{
		// This component belongs to no entity, so the request must also work with nothing to hide.
		NDeleteComponent deletion;
		deletion.TryDelete(c.mode, *c.node);
		NDefFileNode saved;
		saved.Name = NHashedString("Entity");
		// Dead and HalfDead add a Delete child, and HalfDead puts the requester's node inside it
		// unless that is the dummy. Delete and None add nothing, so the save does not remember
		// them.
		deletion.SaveToSerialData(saved);
		EXPECT_EQ(NodeDump(saved), c.saved) << c.mode;
	}
}

namespace
{
// Pairs of follower and leader in the order of the calls. It outlives a test, so a test that
// compares it has to clear it first.
std::vector<std::pair<NEntity*, NEntity*>> told;
// The callback receives just the follower and the leader, so the test passes it these two entities
// here and must set them before it notifies.
NEntity* doomedFollower = nullptr;
NEntity* lateFollower = nullptr;

void Tell(NEntity* follower, NEntity* leader)
{
	told.emplace_back(follower, leader);
}

// Deletes another follower before its turn and adds a new one.
void TellAndMeddle(NEntity* follower, NEntity* leader)
{
	Tell(follower, leader);
	// The deleted follower takes itself off the leader's list while NotifyFollowers is still
	// walking it.
	delete doomedFollower;
	leader->GetComponent<NDeleteComponent>()->AddFollower(lateFollower);
}

// The caller owns the entity and has to delete it.
NEntity* Follower(void (*callback)(NEntity*, NEntity*) = Tell)
{
	NEntity* entity = new NEntity();
	entity->AddComponent<NDeleteComponent>()->SetDeleteNotifyCallback(callback);
	return entity;
}

NDeleteComponent* Deletion(NEntity* entity)
{
	return entity->GetComponent<NDeleteComponent>();
}
} // namespace

TEST(NDeleteComponentTest, FollowersAreToldOncePerEntryAndNoListNamesTheLeaderAfterwards)
{
	told.clear();
	NEntity* leader = Follower();
	NEntity* twice = Follower();
	NEntity* removed = Follower();
	// Without a callback it cannot be told anything, and AddFollower does not list it.
	NEntity* deaf = new NEntity();
	deaf->AddComponent<NDeleteComponent>();
	NEntity* chief = Follower();
	Deletion(leader)->AddFollower(twice);
	Deletion(leader)->AddFollower(twice);
	Deletion(leader)->AddFollower(removed);
	Deletion(leader)->RemoveFollower(removed);
	Deletion(leader)->AddFollower(deaf);
	Deletion(leader)->AddFollower(nullptr);
	Deletion(chief)->AddFollower(leader);
	// Two entries for twice are left: removed was taken out again, and the deaf entity and the
	// null pointer were refused.
	EXPECT_EQ(Deletion(leader)->followers.count, 2u);
	EXPECT_EQ(Deletion(twice)->leaders.count, 2u);
	EXPECT_EQ(Deletion(removed)->leaders.count, 0u);

	// Besides telling its followers, the leader drops its own place among the chief's followers.
	// The chief is not told, since it leads and does not follow.
	Deletion(leader)->NotifyFollowers();
	EXPECT_EQ(told, (std::vector<std::pair<NEntity*, NEntity*>>{{twice, leader}, {twice, leader}}));
	EXPECT_EQ(Deletion(twice)->leaders.count, 0u);
	EXPECT_EQ(Deletion(chief)->followers.count, 0u);
	EXPECT_EQ(Deletion(leader)->followers.count, 0u);
	EXPECT_EQ(Deletion(leader)->leaders.count, 0u);
	for (NEntity* entity : {leader, twice, removed, deaf, chief})
		delete entity;
}

TEST(NDeleteComponentTest, ACallbackThatDeletesOrAddsFollowersLeavesEachListedOneToldOnceAndTheGoneSkipped)
{
	told.clear();
	NEntity* leader = Follower();
	NEntity* meddler = Follower(TellAndMeddle);
	doomedFollower = Follower();
	lateFollower = Follower();
	NEntity* last = Follower();
	for (NEntity* follower : {meddler, doomedFollower, last})
		Deletion(leader)->AddFollower(follower);

	// The meddler's turn deletes the second entry and appends a fourth. The walk must still reach
	// last, neither touching the deleted entity nor telling the late one.
	Deletion(leader)->NotifyFollowers();
	EXPECT_EQ(told, (std::vector<std::pair<NEntity*, NEntity*>>{{meddler, leader}, {last, leader}}));
	// Added during the walk: not told now, still linked both ways until the leader goes.
	ASSERT_EQ(Deletion(leader)->followers.count, 1u);
	EXPECT_EQ(Deletion(leader)->followers[0], lateFollower);
	// The destructor clears the link from the late follower's side as well, or its leaders would
	// name a deleted entity.
	delete leader;
	EXPECT_EQ(Deletion(lateFollower)->leaders.count, 0u);
	for (NEntity* entity : {meddler, lateFollower, last})
		delete entity;
}

TEST(NDeleteComponentTest, AnEntityDeletedWithoutBeingToldOfLeavesNoListNamingIt)
{
	told.clear();
	NEntity* leader = Follower();
	NEntity* follower = Follower();
	NEntity* other = Follower();
	Deletion(leader)->AddFollower(follower);
	Deletion(leader)->AddFollower(follower);
	Deletion(leader)->AddFollower(other);
	// The two now follow each other, and follower is listed twice. Its end must remove both
	// entries and the link in the other direction, which leaves other as the single follower.
	Deletion(follower)->AddFollower(leader);

	delete follower;
	ASSERT_EQ(Deletion(leader)->followers.count, 1u);
	EXPECT_EQ(Deletion(leader)->followers[0], other);
	EXPECT_EQ(Deletion(leader)->leaders.count, 0u);
	delete leader;
	EXPECT_EQ(Deletion(other)->leaders.count, 0u);
	// Plain deletion unlinks without calling back; telling is left to NotifyFollowers.
	EXPECT_TRUE(told.empty());
	delete other;
}

TEST(NDeleteComponentTest, ALifetimeAsksForAPlainDeletionOnceItsTenSecondsAreUp)
{
	NEntity entity;
	NLifetimeComponent* lifetime = entity.AddComponent<NLifetimeComponent>();
	NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
	const struct
	{
		float seconds;
		// From ten seconds, 4 and 4 leave 2 and no request; the last 2 reach exactly 0, which is
		// already enough to ask.
		EDeletionMode mode;
	} ticks[] = {{4.0f, EDeletionMode_None}, {4.0f, EDeletionMode_None}, {2.0f, EDeletionMode_Delete}};
	for (const auto& tick : ticks)
	{
		lifetime->Tick(tick.seconds);
		EXPECT_EQ(deletion->mode, tick.mode) << lifetime->timeLeft;
	}
	EXPECT_EQ(lifetime->timeLeft, 0.0f);
	// Without a deletion component it only counts down.
	NEntity alone;
	NLifetimeComponent* counting = alone.AddComponent<NLifetimeComponent>();
	counting->Tick(12.0f);
	// The time left is not held at zero: 10 - 12 = -2.
	EXPECT_EQ(counting->timeLeft, -2.0f);
}
