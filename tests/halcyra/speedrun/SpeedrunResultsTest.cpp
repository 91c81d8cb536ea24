/*
 * Hands made-up leaderboard rows straight to the component's static callbacks and checks which of
 * its times move. OnGetTimeFromLeaderboard sets savedTime and merges into the current course's
 * result, while OnGetFixupResultBack merges into the course named by its context. IsSpeedrunBest
 * then judges the clock, and also compares it with the end of a raced ghost. Scores are whole
 * milliseconds and the component's times are seconds, so 30500 is 30.5.
 */
#include <gtest/gtest.h>

#include "NSteamworks.h"
#include "PlayerWorld.h"

// The times a finished run is judged against beside the stored results: the leaderboard's answers
// (which nothing asks for here, so only these tests give them) and a race won against its ghost.

namespace
{
using SpeedrunResults = PlayerWorld;

const NHashedString GALLERY("Gallery");

NUtilVector<SteamLeaderboardDownloadResult> Rows(std::initializer_list<int> scores)
{
	NUtilVector<SteamLeaderboardDownloadResult> rows;
	for (int score : scores)
	{
		SteamLeaderboardDownloadResult row;
		row.Score = score;
		rows.push(row);
	}
	return rows;
}
} // namespace

TEST_F(SpeedrunResults, ABoardAnswerSetsTheSavedTimeAndKeepsTheLowerResult)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, false, GALLERY);
	// This comes first, while the flag is still false; after any real answer it could no longer
	// show that a null component is ignored.
	SpeedrunComponent::OnGetTimeFromLeaderboard(nullptr, Rows({1000}));
	EXPECT_FALSE(run.leaderboardAnswerReceived) << "no component, nothing";

	SpeedrunComponent::OnGetTimeFromLeaderboard(&run, Rows({}));
	EXPECT_TRUE(run.leaderboardAnswerReceived) << "an answer without a time of the player";
	EXPECT_EQ(run.savedTime, -1.0f);
	EXPECT_FALSE(run.results.exists(GALLERY));

	// A stored -1 means no result yet. Otherwise the lower time wins: 40 gives way to 30.5, and 20
	// stays.
	const struct
	{
		float stored;
		int score;
		float result;
	} cases[] = {{-1.0f, 30500, 30.5f}, {40.0f, 30500, 30.5f}, {20.0f, 30500, 20.0f}};
	for (const auto& c : cases)
	{
		run.results.clear();
		if (c.stored >= 0.0f)
			run.results[GALLERY].time = c.stored;
		SpeedrunComponent::OnGetTimeFromLeaderboard(&run, Rows({c.score, 99000}));
		EXPECT_EQ(run.savedTime, 30.5f) << "the first row";
		EXPECT_EQ(run.GetTimeFromResults(GALLERY), c.result) << c.stored;
	}
	// This relies on what the last case left, a stored 20 and a savedTime of 30.5. 25 lies between
	// them, so the answer tells which one is compared.
	run.elapsed = 25.0f;
	EXPECT_TRUE(run.IsSpeedrunBest()) << "the board's 30.5 alone, though the stored 20 is lower";
}

TEST_F(SpeedrunResults, AFixupAnswerMergesIntoItsOwnCourse)
{
	SpeedrunComponent& run = Speedrun();
	for (int i = 0; i < SpeedrunComponent::COURSE_COUNT; ++i)
	{
		EXPECT_EQ(run.fixupContexts[i].component, &run);
		EXPECT_EQ(run.fixupContexts[i].course, NHashedString(SpeedrunComponent::COURSES[i]));
	}
	// The player is on no course here, so the course can only come from the context.
	SpeedrunComponent::FixupContext& dreamscape = run.fixupContexts[1];
	SpeedrunComponent::OnGetFixupResultBack(nullptr, Rows({1000}));
	SpeedrunComponent::OnGetFixupResultBack(&dreamscape, Rows({}));
	EXPECT_EQ(run.results.count, 0u);
	SpeedrunComponent::OnGetFixupResultBack(&dreamscape, Rows({45250}));
	EXPECT_EQ(run.GetTimeFromResults(NHashedString("Dreamscape")), 45.25f) << "off course too";
	SpeedrunComponent::OnGetFixupResultBack(&dreamscape, Rows({50000}));
	EXPECT_EQ(run.GetTimeFromResults(NHashedString("Dreamscape")), 45.25f) << "the lower stays";
	SpeedrunComponent::FixupContext orphan{NHashedString("Gallery"), nullptr};
	SpeedrunComponent::OnGetFixupResultBack(&orphan, Rows({1000}));
	EXPECT_FALSE(run.results.exists(GALLERY));
	EXPECT_FALSE(run.leaderboardAnswerReceived);
}

TEST_F(SpeedrunResults, OutrunningTheRacedGhostGrantsItsAchievementWhateverTheAnswer)
{
	static const NHashedString achievement("ACH_SPEEDRUN_GHOST");
	NSteamworks* online = NSteamworks::GetInstance();
	SpeedrunComponent& run = Speedrun();
	// The ghost must be beaten outright: 10 against 20 grants, 10 against 10 does not. A ghostEnd
	// of -1 leaves the ghost without samples.
	const struct
	{
		bool racing;
		float ghostEnd;
		float elapsed;
		bool onCourse;
		bool granted;
	} cases[] = {
	    {true, 20.0f, 10.0f, true, true},  {true, 20.0f, 10.0f, false, true},
	    {true, 10.0f, 10.0f, true, false}, {false, 20.0f, 10.0f, true, false},
	    {true, -1.0f, 10.0f, true, false},
	};
	for (const auto& c : cases)
	{
		online->ResetAchievements();
		run.raceLeaderboardGhost = c.racing;
		// Entering a course while racing can load playbackSamples, so they are replaced after this
		// call, not before.
		run.SetProps(c.onCourse, false, GALLERY);
		run.playbackSamples.clear();
		if (c.ghostEnd >= 0.0f)
		{
			GhostSample last;
			last.time = c.ghostEnd;
			// With a sample in front, the ghost's end has to be taken from the last one.
			run.playbackSamples.push(GhostSample());
			run.playbackSamples.push(last);
		}
		run.elapsed = c.elapsed;
		// This call also grants the achievement, so it must run before the check below. Off the
		// course it returns false and still grants.
		EXPECT_EQ(run.IsSpeedrunBest(), c.onCourse) << "nothing else known";
		EXPECT_EQ(online->grantedAchievements.exists(achievement), c.granted)
		    << c.racing << " " << c.ghostEnd << " " << c.onCourse;
		run.SetProps(false, false, NHashedString());
	}
	online->ResetAchievements();
}
