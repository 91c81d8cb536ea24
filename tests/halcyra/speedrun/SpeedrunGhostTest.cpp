/*
 * Drives one SpeedrunComponent through SetProps, which takes the on-course flag, the timer flag
 * and the course, and checks what that leaves in memory and on disk. A run gathers
 * recordedSamples; SaveGhost, a save or CommitSpeedrunTime turns them into a ghost file, and
 * LoadGhost, GetTimeFromGhost or the start of a race reads such a file back. The tests work on
 * real files in the per-user folder and on the NSteamworks singleton, so an upload list is cleared
 * before it is counted and again afterwards.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdio>
#include <string>

#include "Ghost.h"
#include "GhostFile.h"
#include "NDefFileNode.h"
#include "NFacingComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NSteamworks.h"
#include "PlayerWorld.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"

// The speedrun component's ghosts: their files in the per-user "Ghosts/" folder, the ghost of each
// run, and the times and rows read from a course's file.

namespace
{
using SpeedrunGhost = PlayerWorld;

const NHashedString GALLERY("Gallery");

// The per-user folder's "Ghosts/", with its slash.
std::string GhostsFolder()
{
	// SDL returns this path with its separator at the end, so "Ghosts/" can follow directly. It
	// may be null, which becomes an empty prefix, and it belongs to the caller, so it is freed
	// once copied into the string.
	char* user = SDL_GetPrefPath("Brightcairn", "Quintarra");
	const std::string folder = std::string(user ? user : "") + "Ghosts/";
	SDL_free(user);
	return folder;
}

std::string PathOf(const char* name)
{
	return SpeedrunComponent::GetGhostFilenameWithPath(NHashedString(name)).GetText();
}

} // namespace

TEST_F(SpeedrunGhost, AGhostFileIsNamedByItsGhostInThePerUserFolderAndOnlyAPlainNameIsUsed)
{
	const struct
	{
		const char* name;
		// An empty name here means the ghost's name must be refused. Spaces turn into underscores
		// one for one, without trimming or merging, so " a  b " becomes "_a__b_".
		const char* file;
	} cases[] = {
	    {"Temp Ghost", "Temp_Ghost.vgd"},
	    {"Leaderboard Ghost", "Leaderboard_Ghost.vgd"},
	    {"Bonehoard", "Bonehoard.vgd"},
	    {" a  b ", "_a__b_.vgd"},
	    {"../Saves/autosave", ""},
	    {"Ghosts/x", ""},
	    {"a\\b", ""},
	    {"..", ""},
	    {"", ""},
	};
	SpeedrunComponent& run = Speedrun();
	run.recordedSamples.push(GhostSample{0.5f, 0, 0, 1.0f, 2.0f, 2});
	for (const auto& c : cases)
	{
		EXPECT_STREQ(SpeedrunComponent::GetGhostFilenameNoPath(NHashedString(c.name)).GetText(), c.file)
		    << c.name;
		const std::string path = PathOf(c.name);
		if (!*c.file)
		{
			EXPECT_EQ(path, "") << c.name;
			continue;
		}
		EXPECT_EQ(path, GhostsFolder() + c.file) << c.name;
		run.SaveGhost(NHashedString(c.name));
	}
	EXPECT_EQ(SpeedrunComponent::GetGhostFilenameNoPath(NHashedString()), NString("")) << "the null name";
	// The comparison is exact and in byte order, where the underscore comes after the capitals.
	// Any other file in the folder would fail it.
	EXPECT_EQ(FolderNames(GhostsFolder()), (std::vector<std::string>{"Bonehoard.vgd", "Leaderboard_Ghost.vgd",
	                                                                 "Temp_Ghost.vgd", "_a__b_.vgd"}))
	    << "nothing written for a refused name";

	// A path of any length: the per-user folder and a name of 200 characters.
	const std::string longName(200, 'g');
	run.SaveGhost(NHashedString(longName.c_str()));
	// Name and extension make 204 characters, so the folder has to add at least 57 for the path to
	// pass 260.
	ASSERT_GT(PathOf(longName.c_str()).size(), 260u);
	// Emptied first, so that the one sample counted below can only have come from the file.
	run.recordedSamples.clear();
	run.LoadGhost(NHashedString(longName.c_str()), true);
	EXPECT_EQ(run.recordedSamples.count, 1u);
}

TEST_F(SpeedrunGhost, ASaveOnACourseKeepsTheRunsSamplesInTheTempGhostWholePixelsApart)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, true, GALLERY);
	// Starting the timer records a sample of its own, so the list is emptied to leave exactly the
	// three below.
	run.recordedSamples.clear();
	const GhostSample recorded[] = {GhostSample{0.0f, 0, 0, 24.25f, 192.0f, 2},
	                                GhostSample{0.125f, 0, 0, 30.5f, 191.5f, 2},
	                                GhostSample{0.25f, 0, 0, -12.5f, 170.75f, 1}};
	for (const GhostSample& sample : recorded)
		run.recordedSamples.push(sample);
	run.elapsed = 0.25f;
	NDefFileNode node;
	run.CollateSerialData(node);

	SpeedrunComponent restored;
	restored.ApplyDefinitionData(node);
	ASSERT_EQ(restored.recordedSamples.count, 3u);
	// Halves go up, towards positive infinity: 30.5 becomes 31 and 191.5 becomes 192, but -12.5
	// becomes -12, where std::round would give -13.
	const float wholeX[] = {24.0f, 31.0f, -12.0f};
	const float wholeY[] = {192.0f, 192.0f, 171.0f};
	for (unsigned int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(restored.recordedSamples[i].time, recorded[i].time) << i;
		EXPECT_EQ(restored.recordedSamples[i].x, wholeX[i]) << i;
		EXPECT_EQ(restored.recordedSamples[i].y, wholeY[i]) << i;
		EXPECT_EQ(restored.recordedSamples[i].facing, recorded[i].facing) << i;
	}
	EXPECT_EQ(restored.playbackSamples.count, 0u) << "a restored run races nothing";
	ASSERT_NE(restored.ghost, nullptr);
	EXPECT_EQ(restored.ghost->ownerComponent, &restored);

	// Samples held already are not replaced, and the ghost is not made twice.
	Ghost* const kept = restored.ghost;
	// One sample that differs from the file's three makes a second load visible, since the count
	// would no longer be 1.
	restored.recordedSamples.clear();
	restored.recordedSamples.push(GhostSample{9.0f, 0, 0, 1.0f, 1.0f, 2});
	restored.ApplyDefinitionData(node);
	EXPECT_EQ(restored.recordedSamples.count, 1u);
	EXPECT_EQ(restored.ghost, kept);
}

TEST_F(SpeedrunGhost, EachRunHasItsGhostWhichRacesTheLeaderboardsGhostAndGoesAtTheFinish)
{
	SpeedrunComponent& run = Speedrun();
	NUtilVector<GhostSample> raced;
	raced.push(GhostSample{0.0f, 0, 0, 10.0f, 10.0f, 2});
	raced.push(GhostSample{4.0f, 0, 0, 90.0f, 10.0f, 2});
	// Written directly, without a run, so the race below has a known opponent. 4000 is the last
	// sample's 4.0 seconds in milliseconds.
	ASSERT_TRUE(GhostFile::Write(PathOf("Leaderboard Ghost").c_str(), 4000, 0, raced));

	run.SetProps(true, false, GALLERY);
	ASSERT_NE(run.ghost, nullptr);
	EXPECT_EQ(run.ghost->ownerComponent, &run);
	EXPECT_EQ(run.playbackSamples.count, 0u) << "not racing";
	run.SetProps(false, false, NHashedString());
	EXPECT_EQ(run.ghost, nullptr) << "leaving the course";

	// Set before the course is entered, because entering is what fills playbackSamples from the
	// leaderboard's ghost.
	run.raceLeaderboardGhost = true;
	run.SetProps(true, false, GALLERY);
	EXPECT_EQ(run.playbackSamples.count, 2u) << "racing";
	EXPECT_EQ(run.playbackCursor, 0);
	run.SetProps(true, true, GALLERY);
	run.SetProps(true, false, GALLERY);
	EXPECT_NE(run.ghost, nullptr) << "stopped with no time on the clock: kept";
	run.SetProps(true, true, GALLERY);
	// No tick runs here, so the clock is set by hand. The same stop that kept the ghost at time 0
	// counts as a finish once time has passed.
	run.elapsed = 2.0f;
	run.SetProps(true, false, GALLERY);
	EXPECT_EQ(run.ghost, nullptr) << "the finish";

	run.DebugReset();
	EXPECT_NE(run.ghost, nullptr) << "a new run of the course";
	EXPECT_EQ(run.playbackSamples.count, 2u);
	run.SetProps(false, false, NHashedString());
}

TEST_F(SpeedrunGhost, ACoursesGhostFileGivesItsTimeAndThePersonalBestRow)
{
	// Two sample records of 12 bytes, which the "1.1" and "1.0" rows append to their different
	// headers.
	const std::string two = "0000003f 0000 0c00 fdff 02 00   0000a03f 0000 2c01 6400 01 00";
	// A time of -1 means the file gives none, and a detail of -1 means the row must have no
	// details at all. The "1.0" row gives no time but still scores 1250, while the same version
	// without samples gets rank -1, so that score depends on the samples.
	const struct
	{
		const char* name;
		std::string bytes;
		float time;
		int rank;
		int score;
		int detail;
	} cases[] = {
	    {"none", "", -1.0f, -1, 0, -1},
	    {"1.1", Hex(("2e766764 0100 0100 c4090000 03000000 02000000" + two).c_str()), 2.5f, 0, 2500, 3},
	    {"2.0", Hex("2e766764 0200 0000 10270000 01000000 00000000"), 10.0f, 0, 10000, 1},
	    {"1.0", Hex(("2e766764 0100 0000 02000000" + two).c_str()), -1.0f, 0, 1250, 0},
	    {"1.0 without samples", Hex("2e766764 0100 0000 00000000"), -1.0f, -1, 0, -1},
	    {"cut short", Hex("2e766764 0100"), -1.0f, -1, 0, -1},
	};
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, false, GALLERY);
	const std::string path = PathOf("Gallery");
	for (const auto& c : cases)
	{
		// Each case starts without a file, so "none" really finds nothing.
		std::remove(path.c_str());
		if (std::string(c.name) != "none")
		{
			WriteBytes(path, c.bytes);
		}
		// GetTimeFromGhost merges its time into the results and the lower one wins. Without this,
		// the 2.5 of the "1.1" row would remain and the 10.0 expected for "2.0" would fail.
		run.results.clear();
		EXPECT_EQ(run.GetTimeFromGhost(GALLERY), c.time) << c.name;
		EXPECT_EQ(run.GetTimeFromResults(GALLERY), c.time)
		    << c.name << ": the ghost's time becomes the result";
		const SteamLeaderboardDownloadResult row = run.FabricateLeaderboardEntry(GALLERY);
		EXPECT_EQ(row.GlobalRank, c.rank) << c.name;
		EXPECT_EQ(row.Score, c.score) << c.name;
		ASSERT_EQ(row.Details.count, c.detail < 0 ? 0u : 1u) << c.name;
		if (c.detail >= 0)
		{
			EXPECT_EQ(row.Details[0], c.detail) << c.name;
		}
		EXPECT_EQ(row.UGCHandle, 0u);
	}
	WriteBytes(path, cases[1].bytes);
	run.results[GALLERY].time = 2.0f;
	EXPECT_EQ(run.GetTimeFromGhost(GALLERY), 2.5f);
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), 2.0f) << "a lower stored time stays";
}

TEST_F(SpeedrunGhost, ACommitKeepsTheRunAsTheCoursesGhostAndAttachesThatFile)
{
	NSteamworks* online = NSteamworks::GetInstance();
	online->uploads.clear();
	SpeedrunComponent& run = Speedrun();
	// Both arguments start with recognisable values, so the check can tell "left alone" from "set
	// to null and 0".
	void* data = &run;
	int size = 7;
	run.LoadGhostFileIntoMemoryForCloudShare(GALLERY, data, size);
	EXPECT_EQ(data, &run) << "no file: left as set";
	EXPECT_EQ(size, 7);

	run.SetProps(true, true, GALLERY);
	run.recordedSamples.push(GhostSample{1.5f, 0, 0, 100.0f, 50.0f, 2});
	run.elapsed = 2.5f;
	run.deaths = 3;
	run.SetProps(true, false, GALLERY);
	// The run was started here and not restored from a save, so the commit uploads it as well as
	// storing it.
	run.CommitSpeedrunTime();
	const std::string file = ReadBytes(PathOf("Gallery"));
	// 20 bytes of header and three records of 12 make 56.
	ASSERT_EQ(file.size(), 20u + 3 * 12) << "the timer's start and stop and the sample between";
	EXPECT_EQ(file.substr(0, 20), Hex("2e766764 0100 0100 c4090000 03000000 03000000"));
	ASSERT_EQ(online->uploads.count, 1u);
	const NUtilVector<unsigned char>& attached = online->uploads[0].attachment;
	EXPECT_EQ(std::string(attached.begin(), attached.end()), file);
	EXPECT_TRUE(online->uploads[0].attachmentName == "Gallery.vgd");

	data = nullptr;
	size = 0;
	run.LoadGhostFileIntoMemoryForCloudShare(GALLERY, data, size);
	ASSERT_NE(data, nullptr);
	// The length is passed explicitly because the file holds zero bytes, at which a plain C string
	// would end.
	EXPECT_EQ(std::string(static_cast<char*>(data), (size_t)size), file);
	// The buffer is handed over to the caller, who frees it as an array of char.
	delete[] static_cast<char*>(data);
	online->uploads.clear();
}

TEST_F(SpeedrunGhost, AWriteThatFailsIsLoggedAndTheGhostBeforeItStaysWhole)
{
	SpeedrunComponent& run = Speedrun();
	run.recordedSamples.push(GhostSample{0.5f, 0, 0, 1.0f, 2.0f, 2});
	run.SaveGhost(GALLERY);
	const std::string before = ReadBytes(PathOf("Gallery"));
	ASSERT_FALSE(before.empty());
	// The run now differs from the file, so a save that got through would change the bytes
	// compared at the end.
	run.recordedSamples.push(GhostSample{0.75f, 0, 0, 3.0f, 4.0f, 2});
	game.SetDoLogging(true);
	testing::internal::CaptureStdout();
	{
		ReadOnlyFolder locked(GhostsFolder());
		// If the folder still took writes, the save would succeed and the test would say nothing
		// about failure.
		ASSERT_FALSE(locked.Writable());
		run.SaveGhost(GALLERY);
	}
	const std::string log = testing::internal::GetCapturedStdout();
	game.SetDoLogging(false);
	EXPECT_NE(
	    log.find("The ghost file " + PathOf("Gallery") + " could not be written; the ghost it held is kept"),
	    std::string::npos)
	    << log;
	EXPECT_EQ(ReadBytes(PathOf("Gallery")), before);
}
