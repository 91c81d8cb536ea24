#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutosaveWrites.h"
#include "HalcyraGameFixture.h"
#include "NEntity.h"
#include "NFrobComponent.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The course "OldVeyrune" in "Speedrun Maps" as the build packs it, on the running game: its rooms
// set the course state they were designed for, its plates and stone do what the course needs, and
// the player's course destinations without rooms keep the player where it is.

namespace
{
// The floor of every course room is row 18: the player stands with its centre at y 136.
constexpr float FLOOR_Y = 136.0f;
// "SpeedrunIntro", as its definition places it.
constexpr float INTRO_X = 56.0f;
constexpr uint32_t DOUBLE_JUMP = 0x20002;

class OldVeyruneCourseGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		halcyra->OnSelectedCampaign("KRV.vdd", false, true);
		speedrun = player->GetComponent<SpeedrunComponent>();
		ASSERT_NE(speedrun, nullptr);
	}

	void Enter(const char* map, int x, int y) { halcyra->EnterRoomWithEntities(map, x, y); }

	// The player walks on the floor from one x to the other in one swept move, as a game step does.
	void Walk(float from, float to)
	{
		NSpatialComponent* spatial = player->spatialComp;
		spatial->currentState.position = NVec3(from, FLOOR_Y, 0.0f);
		spatial->Init();
		spatial->DoSweptMove(NVec3(from, FLOOR_Y, 0.0f), NVec3(to, FLOOR_Y, 0.0f));
	}

	// From the start plate into the timed region, as a run begins.
	void BeginRun()
	{
		Enter("Speedrun Maps", 0, 0);
		Walk(INTRO_X, 200.0f);
		Enter("Speedrun Maps", 1, 0);
	}

	int MaxJumps() const { return player->GetComponent<NPhysicsComponent>()->maxJumps; }

	std::vector<uint32_t> Equipment() const
	{
		std::vector<uint32_t> powerups;
		for (auto* entry = speedrun->equipment.first(); entry; entry = entry->next())
			powerups.push_back(entry->entry.key);
		return powerups;
	}

	std::string Where() const
	{
		return std::string(halcyra->world.loadedMap.GetText()) + " " + std::to_string(halcyra->world.currentRoomX) +
		       "," + std::to_string(halcyra->world.currentRoomY);
	}

	NVec3 Position() const { return player->spatialComp->currentState.position; }

	void Run(const std::string& line) { NLogicCore::Action(NString(line.c_str()), player->GetHandle(), NHandle()); }

	Player* player = nullptr;
	SpeedrunComponent* speedrun = nullptr;
};
} // namespace

// The start is on the course with the clock off, the middle rooms run it, the finish stops it and
// stays on the course (a finished run, which the plate may commit); no map is a course as a whole,
// and every room of the other maps is off course.
TEST_F(OldVeyruneCourseGL, EachRoomCompilesToTheCourseStateItWasDesignedFor)
{
	const struct
	{
		const char* map;
		int x, y;
		bool onCourse, timer;
	} rooms[] = {
	    {"Speedrun Maps", 0, 0, true, false}, {"Speedrun Maps", 1, 0, true, true},
	    {"Speedrun Maps", 2, 0, true, true},  {"Speedrun Maps", 3, 0, true, false},
	    {"Overworld Map", 0, 0, false, false}, {"Overworld Map", 1, 0, false, false},
	    {"Ice World", 0, 0, false, false},    {"Ice World", 1, 0, false, false},
	    {"Ice World", 2, 0, false, false},
	};
	for (const auto& room : rooms)
	{
		Enter(room.map, room.x, room.y);
		const std::string where = std::string(room.map) + " (" + std::to_string(room.x) + ", " + std::to_string(room.y) + ")";
		EXPECT_FALSE(halcyra->world.speedrunCourse) << where << ": the map carries no course of its own";
		EXPECT_EQ(speedrun->onCourse, room.onCourse) << where;
		EXPECT_EQ(speedrun->timerActive, room.timer) << where;
		EXPECT_EQ(std::string(speedrun->courseId.getString() ? speedrun->courseId.getString() : ""),
		          room.onCourse ? "OldVeyrune" : "")
		    << where;
	}
}

// The course's equipment replaces the player's own powerups: before the plate no double jump, after
// it the double jump alone, in the player's physics at once.
TEST_F(OldVeyruneCourseGL, TheStartPlateGivesTheDoubleJumpAlone)
{
	Enter("Speedrun Maps", 0, 0);
	Walk(INTRO_X, 120.0f);
	EXPECT_EQ(MaxJumps(), 1) << "short of the plate";
	EXPECT_TRUE(Equipment().empty());
	Walk(120.0f, 200.0f);
	EXPECT_EQ(Equipment(), std::vector<uint32_t>{DOUBLE_JUMP});
	EXPECT_EQ(MaxJumps(), 2);
	Enter("Speedrun Maps", 1, 0);
	EXPECT_EQ(MaxJumps(), 2) << "the equipment lasts into the timed rooms";
}

// Wherever the course is restarted, the run begins again at "SpeedrunIntro" in the start room: on
// the course, the clock at zero and stopped, no deaths, no equipment until the plate gives it
// again, the arrival saved.
TEST_F(OldVeyruneCourseGL, RestartingTheCourseBeginsAgainAtSpeedrunIntro)
{
	AutosaveWrites saves(QuintarraFolder() + "Saves/");
	const struct
	{
		const char* how;
		int fromX;
	} cases[] = {
	    {"the stone", 0},
	    {"restartcourse", 2},
	    {"restartcourse", 3},
	};
	for (const auto& c : cases)
	{
		BeginRun();
		speedrun->elapsed = 2.5f;
		speedrun->deaths = 1;
		Enter("Speedrun Maps", c.fromX, 0);
		saves.Count();
		if (std::string(c.how) == "the stone")
		{
			NEntity* stone = RoomInstance(0x94000002);
			ASSERT_NE(stone, nullptr);
			stone->GetComponent<NFrobComponent>()->FrobbedBy(player->GetHandle());
		}
		else
			Run(c.how);
		const std::string what = std::string(c.how) + " from room " + std::to_string(c.fromX);
		EXPECT_EQ(Where(), "Speedrun Maps 0,0") << what;
		EXPECT_EQ(Position().x, INTRO_X) << what;
		EXPECT_NEAR(Position().y, FLOOR_Y, 0.05f) << what;
		EXPECT_TRUE(speedrun->onCourse && !speedrun->timerActive) << what;
		EXPECT_EQ(speedrun->courseId, NHashedString("OldVeyrune")) << what;
		EXPECT_EQ(speedrun->elapsed, 0.0f) << what;
		EXPECT_EQ(speedrun->deaths, 0) << what;
		EXPECT_TRUE(Equipment().empty()) << what;
		EXPECT_EQ(MaxJumps(), 1) << what;
		EXPECT_GE(saves.Count(), 1) << what;
		EXPECT_EQ(player->GetCheckpointMap(false), NHashedString("Speedrun Maps")) << what;
	}
}

// The player's other course destinations have no rooms yet: a teleport there, from the course's
// own map or from another, leaves the player where it stood, its run untouched; the built course
// is still reached.
TEST_F(OldVeyruneCourseGL, ACourseWithoutRoomsLeavesThePlayerWhereItStands)
{
	const struct
	{
		const char* map;
		int x;
		float at;
	} places[] = {
	    {"Speedrun Maps", 2, 40.0f},
	    {"Ice World", 2, 96.0f},
	};
	halcyra->SetDoLogging(true);
	for (const auto& place : places)
	{
		if (std::string(place.map) == "Speedrun Maps")
			BeginRun();
		Enter(place.map, place.x, 0);
		player->spatialComp->currentState.position.x = place.at;
		const bool onCourse = speedrun->onCourse;
		const bool timer = speedrun->timerActive;
		const std::string where = Where();
		for (const char* course : {"Bonehoard", "Dreamscape", "LegacyCaves", "Gallery"})
		{
			const std::string what = std::string(course) + " from " + where;
			Run(std::string("teleport self ") + course + " save");
			EXPECT_EQ(Where(), where) << what;
			EXPECT_EQ(Position().x, place.at) << what;
			EXPECT_EQ(speedrun->onCourse, onCourse) << what;
			EXPECT_EQ(speedrun->timerActive, timer) << what;
		}
		EXPECT_TRUE(LogHas("The teleport to room (-1, 6) of \"Speedrun Maps\" is refused: the map has no such room, "
		                   "so the player stays",
		                   "Quintarra"))
		    << where;
		Run("teleport self OldVeyrune save");
		EXPECT_EQ(Where(), "Speedrun Maps 0,0") << "from " << where;
		EXPECT_EQ(Position().x, INTRO_X) << "from " << where;
	}
}

// A death in the pits respawns inside the timed region, where the clock and the raced ghost go on:
// the flag at the region's entrance is the checkpoint, taken once.
TEST_F(OldVeyruneCourseGL, TheFlagAtTheTimedRegionsEntranceIsTheCheckpoint)
{
	BeginRun();
	AutosaveWrites saves(QuintarraFolder() + "Saves/");
	Walk(8.0f, 40.0f);
	EXPECT_EQ(player->GetCheckpointMap(false), NHashedString("Speedrun Maps"));
	EXPECT_EQ(player->GetCheckpointRoom(false).x, 1);
	EXPECT_EQ(player->GetCheckpointPosition(false).x, 24.0f);
	EXPECT_EQ(saves.Count(), 1);
	Walk(40.0f, 8.0f);
	Walk(8.0f, 40.0f);
	EXPECT_EQ(saves.Count(), 0) << "passing the raised flag again";
	EXPECT_TRUE(speedrun->timerActive);
}
