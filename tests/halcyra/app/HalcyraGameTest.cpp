/*
 * Starts the whole game in a per-user folder and checks what start-up leaves there and in memory,
 * from the window and the log to the save store and the version string. The files a test needs are
 * written before the start, because start-up is what reads them. The first test drives the
 * engine's start-up fixture directly and writes its own "Config.ini"; the later ones leave that to
 * StartGame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "HalcyraGame.h"
#include "HalcyraGameFixture.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NFileHelpers.h"
#include "NLogicApplicator.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NWindowSub.h"
#include "Player.h"
#include "StartupFixture.h"
#include "TestFiles.h"

using HalcyraGameGL = StartupFixture;

TEST_F(HalcyraGameGL, StartsUpThroughTheEngineInItsOwnUserFolder)
{
	WriteUserFile("Config/", "Config.ini", "DoLogging: true\r\n", "Quintarra");
	StartUp(new HalcyraGame());
	EXPECT_NE(game->window, nullptr);
	ASSERT_NE(NRenderer::Instance, nullptr);
	EXPECT_TRUE(NRenderer::Instance->initialised);
	const std::vector<std::string> lines = LogLines("Quintarra");
	ASSERT_FALSE(lines.empty());
	// This being the last line shows that start-up got as far as its second pass over the command
	// line.
	EXPECT_EQ(lines.back(), "Running command line arguments (second pass)...");
	EXPECT_TRUE(FolderNames(UserFolder("ZELM Base Game")).empty()) << "nothing lands in the engine's folder";
}

using HalcyraStartGL = HalcyraGameFixture;

TEST_F(HalcyraStartGL, TheWindowIsTitledAfterTheGameAndItsFilesLieInThePublishersFolder)
{
	StartGame();
	ASSERT_NE(halcyra->window, nullptr);
	EXPECT_STREQ(SDL_GetWindowTitle(halcyra->window->window), "Quintarra");
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, halcyra->GetLocalAppDataPathName(), "", false);
	const std::string folder = path;
	const std::string ending = "Brightcairn/Quintarra/";
	// Without this check a shorter path would make the subtraction below wrap round, and substr
	// would throw.
	ASSERT_GE(folder.size(), ending.size());
	EXPECT_EQ(folder.substr(folder.size() - ending.size()), ending);
}

TEST_F(HalcyraStartGL, AFreshStartTakesTheGamesDefaults)
{
	StartGame();
	EXPECT_EQ(halcyra->FOV, 30.0f);
	EXPECT_EQ(halcyra->MasterVolume, 0.7f);
	EXPECT_EQ(halcyra->MusicVolume, 0.4f);
	EXPECT_EQ(halcyra->SoundVolume, 0.7f);
	EXPECT_FALSE(halcyra->SupportsRift());
	ASSERT_NE(halcyra->player, nullptr) << "made with the assets";
	EXPECT_NE(halcyra->GetPlayerHandle().GetKey(), 0u);
	// The handle the game gives out and the player it holds must name the same object.
	EXPECT_EQ(halcyra->GetPlayerHandle().GetKey(), halcyra->player->GetHandle().GetKey());
	halcyra->ToggleEditMode();
	EXPECT_FALSE(halcyra->editMode) << "the game allows no edit mode";
	EXPECT_FALSE(halcyra->GamePaused());
}

TEST_F(HalcyraStartGL, TheGamesCreationAndActionCallbacksComeAfterTheEngines)
{
	// The callback lists are static and outlast a game, so entries left by earlier tests would
	// spoil the counts below.
	NDefinitionApplicator::CreationCallbacks.clear();
	NLogicApplicator::ActionCallbacks.clear();
	StartGame();
	ASSERT_EQ(NDefinitionApplicator::CreationCallbacks.count, 2u);
	EXPECT_EQ(NDefinitionApplicator::CreationCallbacks[0], &NDefaultCreationCallbacks::DefaultCreation);
	EXPECT_EQ(NDefinitionApplicator::CreationCallbacks[1], &HalcyraCreationCallbacks::ExtendedCreation);
	ASSERT_EQ(NLogicApplicator::ActionCallbacks.count, 2u);
	EXPECT_EQ(NLogicApplicator::ActionCallbacks[0], &NDefaultActionCallbacks::DefaultAction);
	EXPECT_EQ(NLogicApplicator::ActionCallbacks[1], &HalcyraActionCallbacks::ExtendedAction);
}

TEST_F(HalcyraStartGL, StartUpReadsTheAutosaveIntoTheSaveStore)
{
	const unsigned int guid = 0x4d276775;
	{
		// The save file as the game itself writes it, under the game's own folder.
		HalcyraGame writer;
		// GetSaveFilePath is not told which game to work for, so the writer is made the current
		// one before the path is asked for.
		NCore::Instance = &writer;
		NDefFileNode node;
		node.Name = NHashedString("Entity");
		node.Pairs.insert(NString("true"), NHashedString("Dead"));
		NSerialResource::GetInstance()->SetSerialData(guid, node);
		NString path;
		ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
		ASSERT_TRUE(NSerialResource::Instance->SaveToDisk(path.GetText()));
		// With the store emptied, the entry found after the start can only have come from the
		// file.
		NSerialResource::Instance->Clear();
	}
	StartGame();
	ASSERT_NE(NSerialResource::Instance, nullptr);
	ASSERT_TRUE(NSerialResource::Instance->HasSerialData(guid));
	EXPECT_STREQ(NSerialResource::Instance->GetSerialData(guid).GetKeyValue(NHashedString("Dead")).GetText(),
	             "true");
}

// A ghost file's write cut short by a crash leaves its new file beside the last whole one; the next
// start deletes the new file and keeps the ghost.
TEST_F(HalcyraStartGL, StartUpDeletesAGhostWriteCutShortAndKeepsTheWholeGhost)
{
	// A process id that no process holds any more: a child that has ended and been reaped.
	const pid_t gone = fork();
	ASSERT_GE(gone, 0);
	// The child leaves through _exit, so it runs none of the test program's exit handlers and
	// flushes none of its copied buffers.
	if (gone == 0)
		_exit(0);
	// Until it is waited for, an ended child still holds its process id.
	ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
	// The name carries the writer's process id: for 4242 it is "Dash.vgd.4242.1.new".
	const std::string leftover = "Dash.vgd." + std::to_string(gone) + ".1.new";
	WriteUserFile("Ghosts/", "Dash.vgd", "whole", "Quintarra");
	WriteUserFile("Ghosts/", leftover, "cut sh", "Quintarra");
	StartGame();
	const std::string ghosts = QuintarraFolder() + "Ghosts/";
	EXPECT_FALSE(FileExists((ghosts + leftover).c_str()));
	EXPECT_TRUE(FileExists((ghosts + "Dash.vgd").c_str()));
}

TEST_F(HalcyraStartGL, WithoutAnAutosaveTheStoreStartsEmpty)
{
	// Puts an entry into the store beforehand, so the test fails if start-up merely adds to what
	// is there.
	NSerialResource::GetInstance()->SetSerialData(7, NDefFileNode());
	StartGame();
	EXPECT_FALSE(NSerialResource::Instance->HasSerialData(7)) << "nothing from before the start";
}

// One "Version.ini" and the project version it must lead to. A null file means that none is
// written.
struct VersionCase
{
	const char* what;
	const char* file;
	const char* version;
};

// GoogleTest finds this by argument type and names the case by its label in failure messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const VersionCase& c, std::ostream* out)
{
	*out << c.what;
}

class HalcyraVersionGL : public HalcyraGameFixture, public testing::WithParamInterface<VersionCase>
{
};

TEST_P(HalcyraVersionGL, TheProjectVersionCarriesTheBuildNumberOfTheVersionFile)
{
	const VersionCase& c = GetParam();
	if (c.file)
		WriteUserFile("Mods/", "Version.ini", c.file, "Quintarra");
	StartGame("DoLogging: true");
	EXPECT_STREQ(halcyra->GetProjectVersion(), c.version);
	const std::string identification =
	    std::string("Quintarra (") + c.version + ") QELT Game Engine (1.08.0000)";
	EXPECT_NE(ReadBytes(QuintarraFolder() + "Logs/Log.txt").find(identification), std::string::npos)
	    << "start-up logs " << identification;
}

// The build number is padded to at least four digits, so 42 gives "0042", while 2147483647 is kept
// whole. Reading stops at the first character that is no digit, as in "42abc". One above the
// largest int counts as 0, just as a missing entry or a missing file does.
INSTANTIATE_TEST_SUITE_P(
    Files, HalcyraVersionGL,
    testing::Values(VersionCase{"build 123", "[Version]\r\nGameVersion: 123\r\n", "1.01.0123"},
                    VersionCase{"digits first", "[Version]\r\nGameVersion: 42abc\r\n", "1.01.0042"},
                    VersionCase{"no entry", "[Version]\r\nReleaseName: Spring\r\n", "1.01.0000"},
                    VersionCase{"one past int", "[Version]\r\nGameVersion: 2147483648\r\n", "1.01.0000"},
                    VersionCase{"far past long", "[Version]\r\nGameVersion: 99999999999999999999\r\n", "1.01.0000"},
                    VersionCase{"largest int", "[Version]\r\nGameVersion: 2147483647\r\n", "1.01.2147483647"},
                    VersionCase{"no file", nullptr, "1.01.0000"}),
    [](const testing::TestParamInfo<VersionCase>& info)
    {
	    // Test names may hold only letters, digits and underscores, so "build 123" becomes
	    // "build_123".
	    std::string name = info.param.what;
	    for (char& ch : name)
		    if (ch == ' ')
			    ch = '_';
	    return name;
    });
