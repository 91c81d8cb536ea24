/*
 * Types lines into the console of a started game and checks the printed answer or the effect on
 * the player, camera, minimap or save. The fixture enters play first, since most of these commands
 * act on a live player. Type runs a line and returns only what followed its echo, so a silent
 * command gives an empty list. The lines of one test share one game, so tables of cases put the
 * player or camera back to a known state before each line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "HalcPowerups.h"
#include "HalcyraGameFixture.h"
#include "MinimapComponent.h"
#include "NCamera.h"
#include "NDataComponent.h"
#include "NSerialResource.h"
#include "Player.h"
#include "TempFolder.h"
#include "TextureReadback.h"
#include "TestValues.h"

// Console lines typed into a started game, read back from the console's output.

namespace
{
class ConsoleCommandsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = EnterPlay();
		ASSERT_NE(player, nullptr);
	}

	// The lines the command printed after its own echo.
	std::vector<std::string> Type(const char* line)
	{
		const size_t before = OutputLines(halcyra->console).size();
		halcyra->consoleCommand(line);
		const std::vector<std::string> lines = OutputLines(halcyra->console);
		// Output scrolls at 24 lines; the echo is the first new one.
		const size_t start = before < lines.size() ? before + 1 : lines.size();
		return std::vector<std::string>(lines.begin() + std::min(start, lines.size()), lines.end());
	}

	bool Owns(uint32_t powerup) { return player->HasPowerup(powerup, true); }

	std::string Value(const char* name)
	{
		// Describe puts the type before the value, as in "int 128"; after nukesave a variable
		// reads "type 0".
		return Describe(player->GetComponent<NDataComponent>()->variables[NHashedString(name)]);
	}

	Player* player = nullptr;
};

TEST_F(ConsoleCommandsGL, TheGamesCommandsJoinTheEnginesTable)
{
	const struct
	{
		const char* name;
		bool devOnly;
	} commands[] = {
	    {"nukesave", false}, {"multisynth", false}, {"stuck", false},        {"unstuck", false},
	    {"spawn", false},    {"respawn", false},    {"die", false},          {"kill", false},
	    {"suicide", false},  {"saveghost", true},   {"loadghost", true},     {"testlbui", true},
	    {"speedrunclear", true}, {"clearspeedrun", true},
	};
	for (const auto& command : commands)
	{
		const auto* entry = halcyra->consoleCommands.find(NHashedString(command.name));
		ASSERT_NE(entry, nullptr) << command.name;
		EXPECT_EQ(entry->entry.value.devOnly, command.devOnly) << command.name;
		EXPECT_STREQ(entry->entry.value.help.getString(), "") << command.name;
	}
	EXPECT_NE(halcyra->consoleCommands.find(NHashedString("quit")), nullptr) << "the engine's stay";
}

// Each line on a player that owns every powerup or none.
TEST_F(ConsoleCommandsGL, PowerLinesChangeThePlayersPowerups)
{
	// Ownership before the line, then after it. A bare "power" changes nothing and is accepted,
	// while doublejump and walljump need exactly one argument and are otherwise refused without
	// touching the powerups.
	const struct
	{
		bool ownsAll;
		const char* line;
		bool doubleJump;
		bool gloves;
		bool unrecognised;
	} cases[] = {
	    {false, "POWER 20002", true, false, false},
	    {false, "power 30001", false, true, false},
	    {false, "power", false, false, false},
	    {true, "power", true, true, false},
	    {true, "power none", false, false, false},
	    {false, "gimme", true, true, false},
	    {false, "doublejump on", true, false, false},
	    {false, "WallJump yes", false, true, false},
	    {true, "doublejump off", false, true, false},
	    {true, "walljump 0", true, false, false},
	    {false, "doublejump", false, false, true},
	    {false, "doublejump on off", false, false, true},
	    {true, "walljump", true, true, true},
	};
	for (const auto& c : cases)
	{
		player->SetHasAllPowerups(c.ownsAll);
		const std::vector<std::string> printed = Type(c.line);
		EXPECT_EQ(Owns(POWERUP_BOOTS_DOUBLEJUMP), c.doubleJump) << c.line;
		EXPECT_EQ(Owns(POWERUP_GLOVES_CLIMBING), c.gloves) << c.line;
		// For a line without a space find returns npos, and substr then keeps the whole line.
		const std::string word = std::string(c.line).substr(0, std::string(c.line).find(' '));
		const std::vector<std::string> refused{"command \"" + word + "\" unrecognized"};
		EXPECT_EQ(printed == refused, c.unrecognised) << c.line;
	}
}

TEST_F(ConsoleCommandsGL, PowerAllSwagAndNone)
{
	// The collectibles as a campaign's initial script makes them.
	for (const char* name : {"smcubes", "smcubes_total", "bgcubes", "keys"})
		player->GetComponent<NDataComponent>()->variables[NHashedString(name)] = IntValue(0);
	Type("power swag");
	EXPECT_EQ(Value("smcubes"), "int 128");
	EXPECT_FALSE(Owns(POWERUP_SUIT_SWIMMING));
	// smcubes goes from 128 to 256 rather than 384, so the second line does not add its amount to
	// the first.
	Type("power all");
	for (const char* name : {"smcubes", "smcubes_total"})
		EXPECT_EQ(Value(name), "int 256") << name;
	EXPECT_EQ(Value("bgcubes"), "int 12");
	EXPECT_EQ(Value("keys"), "int 40");
	for (const uint32_t powerup : {POWERUP_AURA_RED, POWERUP_BOOTS_DOUBLEJUMP, POWERUP_SUIT_SWIMMING,
	                               POWERUP_TRINKET_NECKLACE})
		EXPECT_TRUE(Owns(powerup)) << std::hex << powerup;
	Type("power none");
	for (const uint32_t powerup : {POWERUP_AURA_RED, POWERUP_BOOTS_DOUBLEJUMP, POWERUP_SUIT_SWIMMING,
	                               POWERUP_TRINKET_NECKLACE})
		EXPECT_FALSE(Owns(powerup)) << std::hex << powerup;
	EXPECT_EQ(Value("keys"), "int 40") << "the collectibles stay";
}

TEST_F(ConsoleCommandsGL, EveryRespawnWordKillsThePlayer)
{
	for (const char* word : {"stuck", "unstuck", "spawn", "respawn", "die", "kill", "SUICIDE"})
	{
		// The previous word left the timer running, so it is cleared and each word has to start it
		// again.
		player->spawned = true;
		player->deathTimer = 0.0f;
		Type(word);
		EXPECT_GT(player->deathTimer, 0.0f) << word;
	}
}

// The camera starts at (1, 2, 3) for each line; y goes first, then x, each only from a number.
TEST_F(ConsoleCommandsGL, GlitchLogsAndMovesTheRoomCamera)
{
	ASSERT_NE(halcyra->roomCamera, nullptr);
	// In "glitch nan 4" y is skipped and x still becomes 4. Infinity and 1e300, which is too large
	// for a float, are skipped too, but the word "camera" counts as 0, and a third argument is
	// ignored.
	const struct
	{
		const char* line;
		NVec3 after;
	} cases[] = {
	    {"glitch", NVec3(1.0f, 2.0f, 3.0f)},
	    {"glitch 5", NVec3(1.0f, 5.0f, 3.0f)},
	    {"Glitch 5 -7.5", NVec3(-7.5f, 5.0f, 3.0f)},
	    {"glitch 5 -7.5 9", NVec3(-7.5f, 5.0f, 3.0f)},
	    {"glitch nan 4", NVec3(4.0f, 2.0f, 3.0f)},
	    {"glitch 5 inf", NVec3(1.0f, 5.0f, 3.0f)},
	    {"glitch 1e300", NVec3(1.0f, 2.0f, 3.0f)},
	    {"glitch camera", NVec3(1.0f, 0.0f, 3.0f)},
	};
	for (const auto& c : cases)
	{
		halcyra->roomCamera->pos = NVec3(1.0f, 2.0f, 3.0f);
		const std::vector<std::string> printed = Type(c.line);
		ASSERT_FALSE(printed.empty()) << c.line;
		// The position is printed before the move, so it shows the starting point even for lines
		// that move the camera.
		EXPECT_EQ(printed[0], "Camera position is: 1.000000 2.000000 3.000000") << c.line;
		EXPECT_EQ(halcyra->roomCamera->pos, c.after) << c.line;
	}
}

TEST_F(ConsoleCommandsGL, RoomWordsTellTheCurrentRoom)
{
	halcyra->world.currentRoomX = 3;
	halcyra->world.currentRoomY = -2;
	for (const char* word : {"currentroom", "ROOM", "which", "which is it"})
		EXPECT_EQ(Type(word), std::vector<std::string>{"The active room is located at ( 3, -2 )."}) << word;
}

TEST_F(ConsoleCommandsGL, EmptyLinesReachTheEngineAlone)
{
	for (const char* line : {"", "   "})
		EXPECT_TRUE(Type(line).empty()) << '"' << line << '"';
}

TEST_F(ConsoleCommandsGL, RevealPaintsEveryRoomOfTheMapWithoutRecordingIt)
{
	MinimapComponent* minimap = player->GetComponent<MinimapComponent>();
	ASSERT_NE(minimap, nullptr);
	ASSERT_NE(minimap->minimapTexture, nullptr);
	minimap->OnChange(NHashedString("Revealed"));
	// A plain green base image makes a painted room readable from one channel.
	minimap->baseImage.init(60, 60, 4, -1);
	for (int y = 0; y < 60; ++y)
		for (int x = 0; x < 60; ++x)
			minimap->baseImage.setPixel(x, y, NColor8(0, 200, 0, 255));
	// Indexing alone creates the entries, so the map holds rooms (0, 0) and (2, 1) but no room (1,
	// 0).
	halcyra->world.rooms[0][0];
	halcyra->world.rooms[2][1];
	Type("reveal");
	EXPECT_EQ(minimap->discoveredRooms.count, 0u);
	const std::vector<uint8_t> texels = ReadRGBA(minimap->minimapTexture, 256, 256);
	auto green = [&](int x, int y) { return texels[((size_t)y * 256 + x) * 4 + 1]; };
	// Each room takes 6 texels and room (0, 0) is sampled at (9, 9), so room (2, 1) is at (9 + 2 *
	// 6, 9 + 6) = (21, 15).
	EXPECT_EQ(green(9, 9), 200) << "room (0, 0)";
	EXPECT_EQ(green(21, 15), 200) << "room (2, 1)";
	EXPECT_EQ(green(15, 9), 0) << "room (1, 0) is not in the map";
}

TEST_F(ConsoleCommandsGL, MultisynthCountsItsTunes)
{
	ASSERT_NE(halcyra->musicSynth, nullptr);
	const std::vector<std::string> printed = Type("multisynth");
	ASSERT_EQ(printed.size(), 1u);
	// rfind from position 0 tests for a prefix; the number of tunes between the two parts is left
	// open.
	EXPECT_EQ(printed[0].rfind("The multisynth is playing ", 0), 0u) << printed[0];
	EXPECT_EQ(printed[0].substr(printed[0].size() - 7), " tunes:");
}

TEST_F(ConsoleCommandsGL, NukeSaveForgetsTheSaveAndThePlayersProgress)
{
	WriteUserFile("Saves/", "autosave.nsd", "old", "Quintarra");
	const std::string file = QuintarraFolder() + "Saves/autosave.nsd";
	// File, store entry, collectibles and discovered map are all filled first, so that the checks
	// after nukesave can fail.
	NSerialResource::GetInstance()->SetSerialData(0x42, NDefFileNode());
	Type("power swag");
	player->GetComponent<MinimapComponent>()->discoveredRooms[NHashedString("Map")][1][1] = MinimapCellDeets{0, 1};
	Type("nukesave");
	EXPECT_EQ(player->GetComponent<MinimapComponent>()->discoveredRooms.count, 0u) << "a new game's map";
	EXPECT_FALSE(NSerialResource::GetInstance()->HasSerialData(0x42));
	EXPECT_FALSE(std::ifstream(file).good());
	EXPECT_EQ(Value("keys"), "type 0");
	EXPECT_TRUE(Type("nukesave").empty()) << "no word on a file already gone";
}

// With no per-user "Saves/" folder to be had, only the store empties: a file of that name in the
// working folder stays.
TEST_F(ConsoleCommandsGL, NukeSaveDeletesOnlyThroughThePerUserFolder)
{
	const std::string saves = QuintarraFolder() + "Saves";
	// rmdir only removes an empty folder, so a save left there goes first. The plain file then put
	// in its place keeps the folder from being made again.
	std::remove((saves + "/autosave.nsd").c_str());
	ASSERT_EQ(rmdir(saves.c_str()), 0);
	std::ofstream(saves) << "not a folder";
	TempFolder here;
	std::ofstream(here.File("autosave.nsd")) << "keep";
	char* kept = getcwd(nullptr, 0);
	// From here a bare relative "autosave.nsd" names the file that has to survive.
	ASSERT_EQ(chdir(here.Path().c_str()), 0);
	NSerialResource::GetInstance()->SetSerialData(0x42, NDefFileNode());
	Type("nukesave");
	// Expected rather than asserted, so the cleanup below still runs if going back fails.
	EXPECT_EQ(chdir(kept), 0);
	free(kept);
	EXPECT_FALSE(NSerialResource::GetInstance()->HasSerialData(0x42));
	EXPECT_TRUE(std::ifstream(here.File("autosave.nsd")).good());
	// Left in place, this file would keep later tests from having a Saves folder.
	std::remove(saves.c_str());
}
} // namespace
