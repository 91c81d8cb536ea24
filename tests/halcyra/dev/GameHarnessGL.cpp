#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GroupManager.h"
#include "HalcyraMapWriter.h"
#include "NInputRecorder.h"
#include "NLocMgr.h"
#include "Player.h"
#include "StartupFixture.h"
#include "TestFiles.h"
#include "TypedRooms.h"
#include "XInputWindow.h"

using namespace TypedRooms;

// The whole game run through the harness on the campaign Harness.vdd (ID "GH", cooked from
// tests/halcyra/dev/campaigns), put into the per-user "Mods/" folder with its map Field:
//   (0, 0): a floor along row 27 (top at y 216) and a ledge on row 25 (top at y 200), columns 20-27
//   (1, 0): the floor; the room walked into from (0, 0)
//   (2, 0): the floor and the start points 1, 2, 3 of priority 1, 7, 7 at x 40, 96, 160
//   (3, 0): water from row 16 down, without a floor
// The entry is room (0, 0).

namespace
{
const char* const CAMPAIGN = "Harness.vdd";
const char* const DEFINITIONS[] = {"GH_EntInst_00000001.ndd", "GH_EntInst_00000002.ndd", "GH_EntInst_00000003.ndd"};
const char* const SHEET_FILES[] = {"types.col", "types.bmp", "field.map"};

// Channels of the recorder: "Gameplay" is the first group it records.
const int MOVE_RIGHT = 1;
const int JUMP = 2;
// From the room's centre over the ledge and on into room (1, 0), where the walk ends.
const std::vector<RecEvent> WALK_INTO_NEXT_ROOM = {
    {MOVE_RIGHT, 1.0f, 20}, {JUMP, 1.0f, 40}, {JUMP, 0.0f, 70}, {MOVE_RIGHT, 0.0f, 130}};

// The player's spot after a step of play, and what the test reads of it then.
struct Seen
{
	NVec3 position;
	POINT room{};
	int deaths = 0;
	NVec2 respawnPoint;
	NVec2 continuePoint;
	POINT continueRoom{};
};

// Counts its command-line passes, as the engine's start-up test application does.
class CountingHarness : public GameHarness
{
public:
	using GameHarness::GameHarness;

	void runCommandLine(NUtilVector<char*>& tokens, bool secondPass) override
	{
		++commandLinePasses;
		GameHarness::runCommandLine(tokens, secondPass);
	}

	int commandLinePasses = 0;
};

std::string Describe(NVec2 v)
{
	return std::to_string((int)v.x) + "," + std::to_string((int)v.y);
}

bool SameBits(NVec3 a, NVec3 b)
{
	return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0;
}

class GameHarnessGL : public StartupFixture
{
protected:
	void SetUp() override
	{
		WriteUserFile("Config/", "Config.ini",
		              "DoLogging: true\r\n\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\n"
		              "HeightWindowed: 240\r\n",
		              "Quintarra");
		std::remove(Saved("autosave.nsd").c_str());
		std::remove((UserFolder("Quintarra") + "Logs/Log.txt").c_str());
		WriteCampaign();
	}

	void TearDown() override
	{
		for (const char* name : DEFINITIONS)
			std::remove(Mod(name).c_str());
		for (const char* name : SHEET_FILES)
			std::remove(Mod(name).c_str());
		std::remove(Mod(CAMPAIGN).c_str());
		StartupFixture::TearDown();
	}

	static std::string Mod(const std::string& name) { return UserFolder("Quintarra") + "Mods/" + name; }
	static std::string Saved(const std::string& name) { return UserFolder("Quintarra") + "Saves/" + name; }

	void WriteCampaign()
	{
		WriteUserFile("Mods/", CAMPAIGN, ReadBytes(std::string(HALCYRA_TEST_DEV_CAMPAIGNS) + CAMPAIGN), "Quintarra");
		for (const char* name : DEFINITIONS)
			WriteUserFile("Mods/", name, ReadBytes(std::string(HALCYRA_TEST_DEV_DEFINITIONS) + name), "Quintarra");
		ASSERT_TRUE(WriteTypeSheet(Mod("types.col"), Mod("types.bmp")));
		HalcyraWorld map;
		AddTypeSheet(map);
		HalcyraRoom& ledge = AddRoom(map, 0, 0);
		FillRow(ledge, 27, TILE_SOLID);
		for (int column = 20; column <= 27; ++column)
			SetType(ledge, column, 25, TILE_SOLID);
		FillRow(AddRoom(map, 1, 0), 27, TILE_SOLID);
		HalcyraRoom& starts = AddRoom(map, 2, 0);
		FillRow(starts, 27, TILE_SOLID);
		for (int32_t id : {1, 2, 3})
			starts.entityIds.push(id);
		HalcyraRoom& pool = AddRoom(map, 3, 0);
		for (int row = 16; row < HalcyraRoom::ROWS; ++row)
			FillRow(pool, row, TILE_WATER);
		ASSERT_TRUE(HalcyraMapWriter().Write(map, Mod("field.map").c_str()));
	}

	// A recording of the events, as the recorder writes it.
	std::string Recording(const std::vector<RecEvent>& events)
	{
		NInputRecorder recorder;
		for (const RecEvent& event : events)
			recorder.events.push(event);
		const std::string path = recordings.File("take.nir");
		EXPECT_TRUE(recorder.SaveToDisk(path.c_str()));
		return path;
	}

	// Runs the game for that many steps of play; look sees the game after each of them.
	std::vector<Seen> Play(GameHarness::Options options,
	                       const std::function<void(GameHarness&, const GameHarness::Step&)>& look = nullptr)
	{
		std::vector<Seen> seen;
		options.observer = [&](const GameHarness::Step& step) {
			Seen now;
			now.position = step.position;
			now.room = step.room;
			if (step.player)
			{
				now.deaths = step.player->GetDeaths();
				now.respawnPoint = step.player->GetCheckpointPosition(false);
				now.continuePoint = step.player->GetCheckpointPosition(true);
				now.continueRoom = step.player->GetCheckpointRoom(true);
			}
			seen.push_back(now);
			if (look)
				look(*harness, step);
		};
		harness = std::make_unique<CountingHarness>(options);
		harness->Play();
		NCore::Instance = nullptr;
		return seen;
	}

	static GameHarness::Options QuickStart(const std::string& words, int steps)
	{
		GameHarness::Options options;
		options.commandLine = words;
		options.steps = steps;
		return options;
	}

	TempFolder recordings{"halcyra-recordings"};
	std::unique_ptr<CountingHarness> harness;
};
} // namespace

TEST_F(GameHarnessGL, AQuickStartEntersTheNamedRoomAtTheTileOrTheBestStartPoint)
{
	const struct
	{
		const char* words;
		POINT room;
		std::vector<std::string> respawnPoints;
		bool randomizer;
	} cases[] = {
	    {"quickstart Harness.vdd Field 1 0", {1, 0}, {"128,112"}, false},
	    {"QuickStart Harness.vdd Field 1 0 2 3", {1, 0}, {"16,24"}, false},
	    {"QUICKSTART Harness.vdd Field one zero", {0, 0}, {"128,112"}, false},
	    {"QuickStart Harness.vdd Field 1 0 x y", {1, 0}, {"0,0"}, false},
	    {"QuickStart Harness.vdd Field 2 0 2 3", {2, 0}, {"96,200", "160,200"}, false},
	    // The seed has a word of its own: the tile column stays a column.
	    {"QuickStart Harness.vdd Field 1 0 2 3 seed", {1, 0}, {"16,24"}, true},
	};
	for (const auto& c : cases)
	{
		std::remove(Saved("autosave.nsd").c_str());
		bool randomizer = !c.randomizer;
		const std::vector<Seen> seen = Play(QuickStart(c.words, 1), [&](GameHarness& game, const GameHarness::Step&) {
			randomizer = game.HACK_IsRandomizerMode();
		});
		ASSERT_EQ(seen.size(), 1u) << c.words;
		EXPECT_TRUE(harness->commandLineQuickStart) << c.words;
		EXPECT_EQ(harness->commandLinePasses, 2) << c.words;
		EXPECT_EQ(seen[0].room.x, c.room.x) << c.words;
		EXPECT_EQ(seen[0].room.y, c.room.y) << c.words;
		const std::string respawn = Describe(seen[0].respawnPoint);
		EXPECT_NE(std::find(c.respawnPoints.begin(), c.respawnPoints.end(), respawn), c.respawnPoints.end())
		    << c.words << ": " << respawn;
		EXPECT_EQ(randomizer, c.randomizer) << c.words;
		EXPECT_FALSE(ReadBytes(Saved("autosave.nsd")).empty()) << c.words << ": the autosave was written";
	}
}

TEST_F(GameHarnessGL, LinesThatAreNoQuickStartLeaveTheFlagAlone)
{
	const std::string longLine = "QuickStart Harness.vdd Field 1 0 " + std::string(40, '7');
	const struct
	{
		std::string words;
		int passes;
		bool xOut;
		const char* logged;
	} cases[] = {
	    {"", 0, false, nullptr},
	    {"FontGen TestLoc", 2, true, nullptr},
	    {"QuickStart Harness.vdd Field 1", 2, false,
	     "QuickStart needs a campaign, a map, a room x and a room y after it; only 3 word(s) follow, so it is skipped"},
	    {"QuickStart", 2, false,
	     "QuickStart needs a campaign, a map, a room x and a room y after it; only 0 word(s) follow, so it is skipped"},
	    {longLine, 0, false, "The command line is longer than 64 bytes; it is not run"},
	};
	for (const auto& c : cases)
	{
		std::remove((UserFolder("Quintarra") + "Logs/Log.txt").c_str());
		bool xOut = false;
		const std::vector<Seen> seen = Play(QuickStart(c.words, 1), [&](GameHarness&, const GameHarness::Step&) {
			xOut = NLocMgr::GetInstance()->XOutTest;
		});
		EXPECT_FALSE(harness->commandLineQuickStart) << c.words;
		EXPECT_EQ(harness->commandLinePasses, c.passes) << c.words;
		EXPECT_EQ(xOut, c.xOut) << c.words;
		ASSERT_EQ(seen.size(), 1u) << c.words << ": the splash's end started the campaign";
		EXPECT_EQ(seen[0].room.x, 0) << c.words << ": at the entry";
		NLocMgr::GetInstance()->XOutTest = false;
		if (c.logged)
		{
			EXPECT_TRUE(LogHas(c.logged, "Quintarra")) << c.words;
		}
	}
}

TEST_F(GameHarnessGL, WalkingRightClimbsTheLedgeAndEntersTheNextRoom)
{
	GameHarness::Options options = QuickStart("QuickStart Harness.vdd Field 0 0", 160);
	options.input = GameHarness::Input::Play;
	options.recording = Recording(WALK_INTO_NEXT_ROOM);
	const std::vector<Seen> seen = Play(options);
	ASSERT_EQ(seen.size(), 160u);
	// Fallen from the room's centre onto the floor under the normal gravity by the jump at step 40.
	const float floor = seen[39].position.y;
	EXPECT_EQ(seen[15].position.x, 128.0f) << "standing still before the walk";

	bool onLedge = false;
	for (const Seen& s : seen)
		onLedge |= s.room.x == 0 && s.position.x >= 160.0f && s.position.x < 224.0f && s.position.y == floor - 16.0f;
	EXPECT_TRUE(onLedge) << "stood on the ledge 16 pixels above the floor";

	const Seen& last = seen.back();
	EXPECT_EQ(last.room.x, 1);
	EXPECT_EQ(last.continueRoom.x, 1) << "the side edge's checkpoint moved the continue point";
}

// Quick-started standing on the sample campaign's floor, a jump held past its apex rises as high the
// first time as the next: the standing body before the first jump is under the normal gravity.
TEST_F(GameHarnessGL, OnTheBuiltCampaignTheFirstJumpAfterAQuickStartRisesAsHighAsTheNext)
{
	GameHarness::Options options = QuickStart("QuickStart KRV.vdd \"Ice World\" 0 0 3 24", 260);
	options.input = GameHarness::Input::Play;
	options.recording =
	    Recording({{JUMP, 1.0f, 100}, {JUMP, 0.0f, 150}, {JUMP, 1.0f, 170}, {JUMP, 0.0f, 220}});
	const std::vector<Seen> seen = Play(options);
	ASSERT_EQ(seen.size(), 260u);
	const float standing = seen[99].position.y;
	EXPECT_NEAR(standing, 192.0f, 0.05f) << "on the floor of row 25";
	auto rise = [&](int from, int to)
	{
		float highest = standing;
		for (int i = from; i < to; ++i)
			highest = std::min(highest, seen[(size_t)i].position.y);
		return standing - highest;
	};
	const float first = rise(100, 170);
	const float second = rise(170, 260);
	EXPECT_NEAR(first, 51.9f, 0.05f);
	EXPECT_NEAR(second, 51.9f, 0.05f);
	EXPECT_NEAR(first, second, 0.01f);
	EXPECT_EQ(seen[169].position.y, standing) << "landed where it took off";
}

TEST_F(GameHarnessGL, OneRecordingPlayedTwiceGivesTheSameSteps)
{
	GameHarness::Options options = QuickStart("QuickStart Harness.vdd Field 0 0", 240);
	options.input = GameHarness::Input::Play;
	options.recording = Recording({{MOVE_RIGHT, 1.0f, 10}, {JUMP, 1.0f, 30}, {JUMP, 0.0f, 45}, {MOVE_RIGHT, 0.0f, 90},
	                               {JUMP, 1.0f, 100}, {JUMP, 0.0f, 130}});
	const std::vector<Seen> first = Play(options);
	const std::vector<Seen> second = Play(options);
	ASSERT_EQ(first.size(), second.size());
	ASSERT_NE(first.front().position.x, first.back().position.x) << "the run went somewhere";
	for (size_t i = 0; i < first.size(); ++i)
		ASSERT_TRUE(SameBits(first[i].position, second[i].position)) << "step " << i;
}

TEST_F(GameHarnessGL, ARunPlayedOnRealKeysIsRecordedAndPlaysBackTheSame)
{
	const struct
	{
		int step;
		KeySym key;
		bool down;
	} script[] = {{20, XK_Right, true}, {40, XK_space, true}, {60, XK_space, false}, {100, XK_Right, false}};
	GameHarness::Options options = QuickStart("QuickStart Harness.vdd Field 0 0", 140);
	options.input = GameHarness::Input::Record;
	options.recording = recordings.File("keys.nir");
	std::unique_ptr<XInputWindow> keys;
	const std::vector<Seen> recorded = Play(options, [&](GameHarness&, const GameHarness::Step& step) {
		if (step.index == 0)
		{
			keys = std::make_unique<XInputWindow>();
			ASSERT_TRUE(keys->Open());
		}
		for (const auto& change : script)
			if (keys && change.step == step.index)
				change.down ? keys->PressKey(change.key) : keys->ReleaseKey(change.key);
		// Closed while the game's video still runs.
		if (step.index == 139)
			keys.reset();
	});
	ASSERT_EQ(recorded.size(), 140u);
	ASSERT_GT(recorded.back().position.x, recorded.front().position.x + 16.0f) << "the keys moved the player";

	options.input = GameHarness::Input::Play;
	const std::vector<Seen> played = Play(options);
	ASSERT_EQ(played.size(), recorded.size());
	for (size_t i = 0; i < played.size(); ++i)
		ASSERT_TRUE(SameBits(recorded[i].position, played[i].position)) << "step " << i;
}

TEST_F(GameHarnessGL, FallingIntoTheWaterKillsAndRespawnsAtTheTile)
{
	const std::vector<Seen> seen = Play(QuickStart("QuickStart Harness.vdd Field 3 0", 300));
	ASSERT_EQ(seen.size(), 300u);
	size_t died = 0;
	while (died < seen.size() && seen[died].deaths == seen[0].deaths)
		++died;
	ASSERT_LT(died, seen.size()) << "the water killed the player";
	bool respawned = false;
	for (size_t i = died; i < seen.size(); ++i)
		respawned |= seen[i].position.x == 128.0f && seen[i].position.y <= 112.0f;
	EXPECT_TRUE(respawned) << "back at the tile after the death";
}

TEST_F(GameHarnessGL, AfterAQuitTheSplashsEndContinuesAtTheSameSpot)
{
	GameHarness::Options options = QuickStart("QuickStart Harness.vdd Field 0 0", 160);
	options.input = GameHarness::Input::Play;
	options.recording = Recording(WALK_INTO_NEXT_ROOM);
	const Seen quit = Play(options).back();
	ASSERT_EQ(quit.room.x, 1);

	const std::vector<Seen> restarted = Play(QuickStart("", 1));
	ASSERT_EQ(restarted.size(), 1u);
	EXPECT_EQ(restarted[0].room.x, 1) << "the continue point's room";
	EXPECT_EQ(Describe(restarted[0].continuePoint), Describe(quit.continuePoint));
	// One step of play after the placing.
	EXPECT_NEAR(restarted[0].position.x, quit.continuePoint.x, 2.0f);
}

// A group value set in play and checkpointed goes into the autosave. The next run reads it back
// with its assets, forgets it when the title screen opens before the campaign starts, and has it
// again once the campaign start's end of game reads the autosave anew.
TEST_F(GameHarnessGL, AGroupValueCheckpointedComesBackAfterAQuitAndRestart)
{
	const NHashedString bells("Bells"), rung("Rung");
	GenericData three;
	three.type = GenericData::Int;
	three.data.intValue = 3;
	Play(QuickStart("QuickStart Harness.vdd Field 0 0", 1), [&](GameHarness& game, const GameHarness::Step& step) {
		game.groupManager->SetData(bells, rung, three);
		step.player->CheckpointWith(step.player->GetHandle(), false);
	});

	struct Look
	{
		bool present = false;
		int value = 0;
		bool afterTitle = true;
	} look;
	Play(QuickStart("", 1), [&](GameHarness& game, const GameHarness::Step&) {
		GenericData value;
		look.present = game.groupManager->GetData(bells, rung, value);
		look.value = value.data.intValue;
		game.OnTitleScreenOpened(nullptr);
		look.afterTitle = game.groupManager->GetData(bells, rung, value);
	});
	EXPECT_TRUE(look.present) << "the splash's end opened the title screen, then started the campaign";
	EXPECT_EQ(look.value, 3);
	EXPECT_FALSE(look.afterTitle) << "the title screen forgets every group value";
}
