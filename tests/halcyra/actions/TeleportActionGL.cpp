#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HalcEntity.h"
#include "HalcyraMapWriter.h"
#include "NEntityFactory.h"
#include "NFrobComponent.h"
#include "NLogicCore.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "RoomEdgesGL.h"
#include "SpeedrunComponent.h"
#include "TeleportComponent.h"
#include "TypedRooms.h"

using namespace TypedRooms;

// Teleports among the rooms of RoomEdgesGL, whose map "Far" is written again here: rooms (0, 0) and
// (1, 0) as before ("Alpha" at (100, 50) in (1, 0)), and (2, 0) with the action tests' instances
// 0x71 ("Pad" at x 64), 0x73 ("Pad" without a place) and 0x72 ("Pad" at x 192), in that order,
// and a timed speedrun course "Dash" of its own.
// Every room of both maps has its floor at row 20.

namespace
{
const char* const DOOR_TRANSITION = "Door Transition";

class TeleportActionGL : public RoomEdgesGL
{
protected:
	void SetUp() override
	{
		RoomEdgesGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
		WriteFar();
		teleporter = std::make_unique<HalcEntity>();
		teleport = teleporter->AddComponent<TeleportComponent>();
		const NHashedString far("Far");
		const NHashedString edges("Edges");
		teleport->AddDestination(NHashedString(), far, 1, 0, NHashedString("Alpha"), false, false);
		teleport->AddDestination(NHashedString("Twins"), far, 2, 0, NHashedString("Pad"), false, false);
		teleport->AddDestination(NHashedString("Saved"), far, 2, 0, NHashedString("Pad"), false, true);
		teleport->AddDestination(NHashedString("Home"), NHashedString(), 4, 0, NHashedString(), false, false);
		teleport->AddDestination(NHashedString("Here"), edges, 4, 0, NHashedString(), false, false);
		teleport->AddDestination(NHashedString("Wiped"), far, 1, 0, NHashedString("Alpha"), true, false);
		teleport->AddDestination(NHashedString("WipedBack"), edges, 4, 0, NHashedString(), true, false);
		teleport->AddDestination(NHashedString("WipedDash"), far, 2, 0, NHashedString(), true, false);
		teleport->AddDestination(NHashedString("FarGap"), far, 5, 0, NHashedString("Alpha"), false, true);
		teleport->AddDestination(NHashedString("WipedGap"), far, -1, 6, NHashedString(), true, true);
		teleport->AddDestination(NHashedString("HereGap"), NHashedString(), 1, 1, NHashedString(), false, false);
		teleport->AddDestination(NHashedString("NoMap"), NHashedString("Lost Map"), 0, 0, NHashedString(), false,
		                         true);
		saves->Count();
	}

	void TearDown() override
	{
		teleporter.reset();
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
		RoomEdgesGL::TearDown();
	}

	void WriteFar()
	{
		HalcyraWorld far;
		AddTypeSheet(far);
		FillRow(AddRoom(far, 0, 0), 20, TILE_SOLID);
		HalcyraRoom& named = AddRoom(far, 1, 0);
		FillRow(named, 20, TILE_SOLID);
		named.entityIds.push(0x0a);
		HalcyraRoom& twins = AddRoom(far, 2, 0);
		FillRow(twins, 20, TILE_SOLID);
		for (const int32_t id : {0x71, 0x73, 0x72})
			twins.entityIds.push(id);
		ScrollRegion course;
		course.left = 2;
		course.right = 3;
		course.top = 0;
		course.bottom = 1;
		course.metadata = "<Speedrun Active=\"true\" Name=\"Dash\"/>";
		far.scrollRegions.push(course);
		ASSERT_TRUE(HalcyraMapWriter().Write(far, folder->Path("far.map").c_str()));
	}

	// The line as the teleporter's own event runs it, the player as the other entity.
	void Teleport(const std::string& line)
	{
		NLogicCore::Action(NString(line.c_str()), teleporter->GetHandle(), player->GetHandle());
	}

	std::string Where() const
	{
		return std::string(halcyra->world.mapName.getString()) + " " + std::to_string(CurrentRoom()[0]) + "," +
		       std::to_string(CurrentRoom()[1]);
	}
	float X() const { return player->spatialComp->currentState.position.x; }
	bool SpriteVisible() const
	{
		const NRenderableInterface* sprite = player->renderableComp->GetRenderableByName(NHashedString());
		return sprite && sprite->visible;
	}

	std::unique_ptr<HalcEntity> teleporter;
	TeleportComponent* teleport = nullptr;
};
} // namespace

// Without a wipe the move is made at once: the player lands on the last placed entity carrying
// the target's name, or the room's centre; the autosave is written at the end and, with the save
// flag, once before for each entity carrying the name.
TEST_F(TeleportActionGL, MovesAtOnceOntoTheNamedTargetAndSaves)
{
	const NVec2 respawn = player->GetCheckpointPosition(false);
	const struct
	{
		const char* line;
		const char* where;
		float x;
		int autosaves;
		bool respawnAtTarget;
	} cases[] = {
	    {"teleport Other", "Far 1,0", 100.0f, 1, false},
	    {"teleport Other NULL", "Far 1,0", 100.0f, 1, false},
	    {"teleport Other Twins", "Far 2,0", 192.0f, 1, false},
	    {"teleport Other Twins other", "Far 2,0", 192.0f, 1, false},
	    {"teleport Other twins SaVe", "Far 2,0", 192.0f, 3, true},
	    {"teleport Other Saved", "Far 2,0", 192.0f, 3, true},
	    {"teleport Other Saved nosave", "Far 2,0", 192.0f, 3, true},
	    {"teleport Other Home", "Edges 4,0", 128.0f, 1, false},
	};
	for (const auto& c : cases)
	{
		EnterRoom(0, 0);
		player->CheckpointWith(player->GetHandle(), false);
		player->SetCheckpointPosition(respawn, false);
		saves->Count();
		Teleport(c.line);
		EXPECT_EQ(Where(), c.where) << c.line;
		EXPECT_EQ(X(), c.x) << c.line;
		EXPECT_EQ(saves->Count(), c.autosaves) << c.line;
		const NVec2 kept = player->GetCheckpointPosition(false);
		if (c.respawnAtTarget)
		{
			EXPECT_EQ(kept.x, 192.0f) << c.line << ": the later pad records last";
			EXPECT_EQ(player->GetCheckpointMap(false), NHashedString("Far")) << c.line;
			EXPECT_EQ(player->GetCheckpointRoom(false).x, 2) << c.line;
		}
		else
		{
			EXPECT_EQ(kept.x, respawn.x) << c.line;
		}
		EXPECT_EQ(player->GetCheckpointPosition(true).x, c.x) << c.line << ": the continue point is the arrival";
	}
}

// A null map name or the loaded map's own compiles the room from the map in memory: an instance
// added to room (4, 0) after loading is built, which a reload would have dropped.
TEST_F(TeleportActionGL, TheLoadedMapIsNotReadAgain)
{
	for (const char* line : {"teleport Other Home", "teleport Other Here"})
	{
		EnterRoom(0, 0);
		halcyra->world.rooms[4][0].entityIds.push(0x0a);
		Teleport(line);
		EXPECT_EQ(Where(), "Edges 4,0") << line;
		EXPECT_EQ(EntityIds(), std::vector<unsigned int>{0x0a}) << line;
	}
}

TEST_F(TeleportActionGL, AnUnknownDestinationLeadsToTheCentreOfRoomZeroAndIsKept)
{
	EnterRoom(3, 0);
	Teleport("teleport Other Nowhere");
	EXPECT_EQ(Where(), "Edges 0,0");
	EXPECT_EQ(X(), 128.0f);
	ASSERT_TRUE(teleport->destinations.exists(NHashedString("nowhere")));
	EXPECT_EQ(teleport->destinations[NHashedString("Nowhere")].roomX, 0);
}

// A destination its map has no room for, another map's or the loaded one's, or a map the campaign
// lacks, would leave the player in an empty world: it stays where it stood, in its room with its
// entities, nothing saved and no wipe begun, and the log says why.
TEST_F(TeleportActionGL, ARoomTheMapLacksLeavesThePlayerWhereItStoodLogged)
{
	const struct
	{
		const char* line;
		const char* logged;
	} cases[] = {
	    {"teleport Other FarGap save", "room (5, 0) of \"Far\""},
	    {"teleport Other WipedGap", "room (-1, 6) of \"Far\""},
	    {"teleport Other HereGap", "room (1, 1) of \"Edges\""},
	    {"teleport Other NoMap", "room (0, 0) of \"Lost Map\""},
	};
	halcyra->SetDoLogging(true);
	for (const auto& c : cases)
	{
		EnterRoom(3, 0);
		player->spatialComp->currentState.position.x = 40.0f;
		const unsigned int entities = halcyra->dynamicEntities.count;
		saves->Count();
		Teleport(c.line);
		EXPECT_EQ(Where(), "Edges 3,0") << c.line;
		EXPECT_EQ(X(), 40.0f) << c.line;
		EXPECT_EQ(halcyra->world.loadedMap, NString("Edges")) << c.line << ": the loaded map stays";
		EXPECT_EQ(halcyra->dynamicEntities.count, entities) << c.line;
		EXPECT_FALSE(Running(DOOR_TRANSITION)) << c.line;
		EXPECT_TRUE(SpriteVisible()) << c.line;
		EXPECT_EQ(saves->Count(), 0) << c.line;
		const std::string logged = std::string("The teleport to ") + c.logged +
		                           " is refused: the map has no such room, so the player stays";
		EXPECT_TRUE(LogHas(logged, "Quintarra")) << c.line;
	}
	Teleport("teleport Other");
	EXPECT_EQ(Where(), "Far 1,0") << "a room the other map has is still reached";
}

TEST_F(TeleportActionGL, NothingHappensWithoutATeleportComponentOrAPlayer)
{
	HalcEntity bare;
	const struct
	{
		NHandle self;
		const char* line;
	} cases[] = {
	    {bare.GetHandle(), "teleport Other"},
	    {teleporter->GetHandle(), "teleport Self"},
	    {teleporter->GetHandle(), "teleport"},
	};
	for (const auto& c : cases)
	{
		saves->Count();
		NLogicCore::Action(NString(c.line), c.self, player->GetHandle());
		EXPECT_EQ(Where(), "Edges 0,0") << c.line;
		EXPECT_EQ(saves->Count(), 0) << c.line;
	}
}

// The wipe hides the player and empties the room at once, moves it behind the closed wipe and
// shows it again at the end.
TEST_F(TeleportActionGL, AWipeMovesAtItsMidpointAndShowsThePlayerAtItsEnd)
{
	Teleport("teleport Other Wiped");
	EXPECT_TRUE(Running(DOOR_TRANSITION));
	EXPECT_FALSE(SpriteVisible());
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u);
	EXPECT_EQ(Where(), "Edges 0,0");
	RunSteps(4);
	EXPECT_EQ(Where(), "Edges 0,0") << "0.25 s: not yet";
	RunSteps(1);
	EXPECT_EQ(Where(), "Far 1,0");
	EXPECT_EQ(X(), 100.0f);
	EXPECT_FALSE(SpriteVisible());
	RunSteps(5);
	EXPECT_FALSE(Running(DOOR_TRANSITION));
	EXPECT_TRUE(SpriteVisible());
}

// A second wipe finishes the first, which makes its move, and the player stays visible through
// the new one.
TEST_F(TeleportActionGL, ASecondWipeFinishesTheFirst)
{
	Teleport("teleport Other Wiped");
	RunSteps(1);
	Teleport("teleport Other WipedBack");
	EXPECT_EQ(Where(), "Far 1,0") << "the first moved when it was finished";
	EXPECT_FALSE(SpriteVisible()) << "the first's end showed it, the second hides it again";
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u) << "nor do the first target's entities stay under the wipe";
	EXPECT_TRUE(Running(DOOR_TRANSITION));
	RunSteps(10);
	EXPECT_EQ(Where(), "Edges 4,0");
	EXPECT_FALSE(Running(DOOR_TRANSITION));
}

// A door of the room teleports the player from its own event: compiling the new room deletes the
// door while its event still runs; the event's later lines find no door and still reach the player.
TEST_F(TeleportActionGL, ADoorTeleportingFromItsOwnEventOutlivesItsDeletion)
{
	HalcEntity* door = NEntityFactory::BuildEntity<HalcEntity>(NHashedString("TeleportDoor.ndd"), NHandle());
	ASSERT_NE(door, nullptr);
	halcyra->dynamicEntities.push(door);
	const NHandle handle = door->GetHandle();
	door->GetComponent<NFrobComponent>()->FrobbedBy(player->GetHandle());
	EXPECT_EQ(Where(), "Edges 4,0");
	EXPECT_EQ(NLogicCore::GetEntityFromHandle(handle), nullptr) << "the door went with its room";
	EXPECT_EQ(player->spatialComp->currentState.velocity.x, 3.0f) << "the event went on";
}

// On a timed course the run's ghost gets three samples: the place before the move, the landing
// probe's and, last, the place after it; behind a wipe only the first comes at once.
TEST_F(TeleportActionGL, OnATimedCourseGhostSamplesFrameTheMove)
{
	Teleport("teleport Other Twins");
	SpeedrunComponent* speedrun = player->GetComponent<SpeedrunComponent>();
	ASSERT_NE(speedrun, nullptr);
	ASSERT_TRUE(speedrun->onCourse && speedrun->timerActive);
	const struct
	{
		const char* line;
		bool wipe;
		float arrival;
	} cases[] = {
	    {"teleport Other Twins", false, 192.0f},
	    {"teleport Other WipedDash", true, 128.0f},
	};
	for (const auto& c : cases)
	{
		player->spatialComp->currentState.position.x = 40.0f;
		const unsigned int before = speedrun->recordedSamples.count;
		Teleport(c.line);
		ASSERT_GT(speedrun->recordedSamples.count, before) << c.line;
		EXPECT_EQ(speedrun->recordedSamples[before].x, 40.0f) << c.line << ": the departure";
		EXPECT_EQ(speedrun->recordedSamples.count == before + 1, c.wipe) << c.line;
		RunSteps(10);
		EXPECT_EQ(Where(), "Far 2,0") << c.line;
		const NUtilVector<GhostSample>& samples = speedrun->recordedSamples;
		EXPECT_EQ(samples.count, before + 3) << c.line;
		EXPECT_EQ(samples[samples.count - 1].x, c.arrival) << c.line << ": the arrival, last";
	}
}
