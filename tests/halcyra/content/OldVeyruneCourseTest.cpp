#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AutosaveWrites.h"
#include "Ghost.h"
#include "GhostFile.h"
#include "HalcyraGameFixture.h"
#include "LeaderboardMenu.h"
#include "NDefFile.h"
#include "NDialogConsumerComponent.h"
#include "NEntity.h"
#include "NFrobComponent.h"
#include "NLogicCore.h"
#include "NMenuMgr.h"
#include "NPhysicsComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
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
const NHashedString COURSE("OldVeyrune");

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

	// The room entity's interaction, as the player's E reaches it.
	void Interact(uint32_t guid)
	{
		NEntity* entity = RoomInstance(guid);
		ASSERT_NE(entity, nullptr);
		entity->GetComponent<NFrobComponent>()->FrobbedBy(player->GetHandle());
	}

	// Game steps of a sixteenth of a second for the subroutines, such as the door wipe.
	static void Steps(int steps)
	{
		for (int i = 0; i < steps; ++i)
			NSubroutineMgr::GetInstance()->Update_Game(0.0f, 0.0625f);
	}

	static std::string GhostPath(const char* name)
	{
		return SpeedrunComponent::GetGhostFilenameWithPath(NHashedString(name)).GetText();
	}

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

// The finish plate keeps a run better than the best known (its time and its ghost file) and a
// slower one not, then leads to the hall at "FromSpeedrun", off the course, saving.
TEST_F(OldVeyruneCourseGL, TheFinishPlateKeepsABestRunAndLeadsToTheHall)
{
	AutosaveWrites saves(QuintarraFolder() + "Saves/");
	const struct
	{
		float run, kept;
	} runs[] = {{4.5f, 4.5f}, {5.0f, 4.5f}, {4.25f, 4.25f}};
	for (const auto& run : runs)
	{
		BeginRun();
		speedrun->elapsed = run.run;
		Enter("Speedrun Maps", 3, 0);
		ASSERT_TRUE(speedrun->onCourse && !speedrun->timerActive) << run.run;
		saves.Count();
		Walk(40.0f, 120.0f);
		Steps(12);
		EXPECT_EQ(Where(), "Town Interiors 13,0") << run.run;
		EXPECT_EQ(Position().x, 64.0f) << run.run;
		EXPECT_FALSE(speedrun->onCourse) << run.run;
		EXPECT_EQ(speedrun->GetTimeFromResults(COURSE), run.kept) << run.run;
		GhostFile ghost;
		ASSERT_TRUE(ghost.Open(NString(GhostPath("OldVeyrune").c_str()))) << run.run;
		EXPECT_EQ(ghost.GetHeader().milliseconds, GhostFile::Milliseconds(run.kept)) << run.run;
		EXPECT_GE(saves.Count(), 1) << run.run;
	}
}

// The board opens the course's leaderboard with the personal best; racing it, the ghost runs ahead
// of a slower player in the timed rooms and is hidden while its pair of rooms lies outside the
// area shown: in the start room before the clock runs, and once it has gone on into the finish.
// At the finish the raced ghost leaves.
TEST_F(OldVeyruneCourseGL, TheBoardRacesTheBestRunsGhostAheadInTheTimedRoomsOnly)
{
	NUtilVector<GhostSample> best;
	for (const GhostSample& sample : {GhostSample{0.0f, 1, 0, 8.0f, FLOOR_Y, 2}, GhostSample{1.0f, 1, 0, 200.0f, FLOOR_Y, 2},
	                                  GhostSample{2.0f, 2, 0, 100.0f, FLOOR_Y, 2}, GhostSample{3.0f, 2, 0, 248.0f, FLOOR_Y, 2},
	                                  GhostSample{3.5f, 3, 0, 40.0f, FLOOR_Y, 2}})
		best.push(sample);
	ASSERT_TRUE(GhostFile::Write(GhostPath("OldVeyrune").c_str(), 3500, 0, best));
	Enter("Town Interiors", 13, 0);
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// The campaign's start closes every menu on its first frames.
	for (int frame = 0; frame < 5; ++frame)
		halcyra->RunFrame();
	Interact(0x93000102);
	for (int frame = 0; frame < 120 && !menus->AtRest(); ++frame)
		halcyra->RunFrame();
	LeaderboardMenu* board = dynamic_cast<LeaderboardMenu*>(menus->TopMenu());
	ASSERT_NE(board, nullptr);
	EXPECT_EQ(board->CourseID, COURSE);
	ASSERT_EQ(board->Entries.count, 1u) << "the personal best";
	EXPECT_EQ(board->Entries[0].Score, 3500);

	LeaderboardMenu::OnConfirmedRacePersonalGhost(board);
	EXPECT_EQ(Where(), "Speedrun Maps 0,0");
	EXPECT_EQ(Position().x, INTRO_X);
	ASSERT_EQ(speedrun->playbackSamples.count, best.count) << "racing the best run";
	ASSERT_NE(speedrun->ghost, nullptr);
	NSpatialComponent* ghost = speedrun->ghost->GetComponent<NSpatialComponent>();
	const NRenderableComponent* drawn = speedrun->ghost->GetComponent<NRenderableComponent>();
	auto shown = [&]() {
		const NRenderableInterface* sprite = drawn->GetRenderableByName(NHashedString());
		return sprite && sprite->visible;
	};
	speedrun->SetUpGhost(ghost);
	EXPECT_FALSE(shown()) << "in the start room the ghost waits in the timed room";

	Walk(INTRO_X, 200.0f);
	Enter("Speedrun Maps", 1, 0);
	ASSERT_TRUE(speedrun->timerActive);
	const struct
	{
		float at;
		bool shown;
	} moments[] = {{0.5f, true}, {1.0f, true}, {2.0f, true}, {3.25f, false}};
	for (const auto& moment : moments)
	{
		speedrun->elapsed = moment.at;
		player->spatialComp->currentState.position.x = 4.0f;
		speedrun->SetUpGhost(ghost);
		EXPECT_EQ(shown(), moment.shown) << moment.at;
		if (moment.shown)
		{
			EXPECT_GT(ghost->currentState.position.x, Position().x) << moment.at << ": ahead of the player";
		}
	}
	Enter("Speedrun Maps", 3, 0);
	EXPECT_EQ(speedrun->ghost, nullptr) << "the raced ghost leaves at the finish";
}

// The ghost sign ends racing the board's ghost, and its line says so.
TEST_F(OldVeyruneCourseGL, TheGhostSignStopsRacingTheBoardsGhostAndSaysSo)
{
	Enter("Town Interiors", 13, 0);
	speedrun->raceLeaderboardGhost = true;
	Interact(0x93000103);
	EXPECT_FALSE(speedrun->raceLeaderboardGhost);
	const NDialogConsumerComponent* dialog = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_TRUE(dialog->IsDialogOpen());
	EXPECT_EQ(dialog->text, NString("No ghost runs beside you now. Pick your best time on the board to race it again."));
}

// The timer in the picture's corner, as the "Clean Frame" shows it: drawn at zero in the start
// room, running in the timed rooms and frozen at the finish.
TEST_F(OldVeyruneCourseGL, TheTimerShowsZeroAtTheStartRunsInTheTimedRoomsAndFreezesAtTheFinish)
{
	auto corner = [&]() {
		halcyra->RunFrame();
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		std::vector<uint32_t> pixels;
		for (int y = 12; y < 40; ++y)
			for (int x = 12; x < 128; ++x)
			{
				const NColor8 c = frame.At(x, y);
				pixels.push_back((uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b);
			}
		return pixels;
	};
	auto standIn = [&](int x) {
		Enter("Speedrun Maps", x, 0);
		Walk(40.0f, 40.0f);
	};
	standIn(0);
	const std::vector<uint32_t> start = corner();
	for (int frame = 0; frame < 20; ++frame)
		halcyra->RunFrame();
	EXPECT_EQ(corner(), start) << "the start room's clock stands";
	EXPECT_EQ(speedrun->elapsed, 0.0f);

	standIn(1);
	const std::vector<uint32_t> running = corner();
	for (int frame = 0; frame < 20; ++frame)
		halcyra->RunFrame();
	EXPECT_NE(corner(), running) << "the clock runs in the timed rooms";
	EXPECT_GT(speedrun->elapsed, 0.25f);

	standIn(3);
	const float finished = speedrun->elapsed;
	const std::vector<uint32_t> end = corner();
	for (int frame = 0; frame < 20; ++frame)
		halcyra->RunFrame();
	EXPECT_EQ(corner(), end) << "frozen at the finish";
	EXPECT_EQ(speedrun->elapsed, finished);
	Enter("Speedrun Maps", 0, 0);
	Walk(40.0f, 40.0f);
	speedrun->elapsed = finished;
	EXPECT_NE(corner(), start) << "the start room showed zero, not this time";
}

// Entity names are what teleports and arrivals find: each stands once in the whole campaign.
TEST_F(OldVeyruneCourseGL, EachEntityNameStandsOnceInTheCampaign)
{
	std::map<std::string, std::string> seen;
	for (const NDefFileNode& map : halcyra->campaignMaps)
	{
		const std::string name = map.GetKeyValue(NHashedString("Name")).GetText();
		halcyra->LoadMap(NString(name.c_str()));
		for (auto* column = halcyra->world.rooms.first(); column; column = column->next())
			for (auto* room = column->entry.value.first(); room; room = room->next())
				for (int32_t id : room->entry.value.entityIds)
				{
					char file[40];
					snprintf(file, sizeof(file), "KRV_EntInst_%08x.ndd", (uint32_t)id);
					NDefFile instance;
					instance.LoadCooked(file);
					const std::string given =
					    instance.Root.GetChildByName(NHashedString("Name")).GetKeyValue(NHashedString("Name")).GetText();
					if (given.empty())
						continue;
					const std::string where = name + " (" + std::to_string(column->entry.key) + ", " +
					                          std::to_string(room->entry.key) + ")";
					EXPECT_TRUE(seen.emplace(given, where).second) << given << " in " << where << " and " << seen[given];
				}
	}
	for (const char* arrival : {"SpeedrunIntro", "FromSpeedrun", "FromSpeedrunHall"})
		EXPECT_EQ(seen.count(arrival), 1u) << arrival;
}
