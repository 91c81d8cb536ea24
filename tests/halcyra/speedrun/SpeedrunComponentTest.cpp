/*
 * Drives the player's speedrun component by hand through a course: SetProps enters, times and
 * leaves it, ticks move its clock, and movement or events add ghost samples. A run's session,
 * clock, samples and equipment live in that one component, so the tests write its fields directly
 * to set up a state and then read them back. Finishing follows a fixed order: the timer has to be
 * stopped through SetProps before a time can be committed or judged. The last two tests build a
 * leaderboard page without a game.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CoffeeComponent.h"
#include "GhostFile.h"
#include "LeaderboardMenu.h"
#include "NMenuLabel.h"
#include "NSpatialComponent.h"
#include "NSubroutine.h"
#include "NSubroutineMgr.h"
#include "PlayerWorld.h"
#include "TestValues.h"

namespace
{
using SpeedrunCourse = PlayerWorld;

const NHashedString GALLERY("Gallery");

void MoveTo(Player* player, float x, float y)
{
	player->GetComponent<NSpatialComponent>()->currentState.position = NVec3(x, y, 0.0f);
}
} // namespace

// SetProps takes the on-course flag, the timer flag and the course id. Changing just the timer or
// the id keeps the session and the clock; a change of the first flag resets them, to a new
// non-zero session on entering and to 0 on leaving.
TEST_F(SpeedrunCourse, OnlyAChangeOfTheOnCourseStateBeginsARunWithANewSession)
{
	SpeedrunComponent& run = Speedrun();
	EXPECT_EQ(run.sessionGUID, 0u);
	run.SetProps(true, false, GALLERY);
	const uint32_t first = run.sessionGUID;
	EXPECT_NE(first, 0u);
	EXPECT_EQ(run.courseId, GALLERY);

	run.SetProps(true, true, NHashedString("Bonehoard"));
	run.elapsed = 2.5f;
	run.SetProps(true, true, NHashedString());
	EXPECT_EQ(run.sessionGUID, first) << "still the same run";
	EXPECT_EQ(run.elapsed, 2.5f);
	EXPECT_EQ(run.courseId, NHashedString("Bonehoard")) << "a null id leaves the course";
	EXPECT_TRUE(run.timerActive);

	run.SetProps(false, false, NHashedString());
	EXPECT_EQ(run.sessionGUID, 0u);
	EXPECT_EQ(run.courseId, NHashedString(""));
	EXPECT_EQ(run.elapsed, 0.0f);
	// Leaving also stops the timer. The samples are cleared before that stop is recorded, so the
	// earlier start sample is gone and one remains.
	EXPECT_EQ(run.recordedSamples.count, 1u) << "the new run holds only the timer's stop";
}

TEST_F(SpeedrunCourse, EverySessionIsNonZeroAndDiffersFromTheOneBefore)
{
	SpeedrunComponent& run = Speedrun();
	for (unsigned int seed : {1u, 2u, 77u})
	{
		srand(seed);
		// Starts from the session already in place, so the first roll after reseeding is also
		// compared with the last roll of the seed before.
		uint32_t previous = run.sessionGUID;
		for (int i = 0; i < 200; ++i)
		{
			run.RollGUID();
			EXPECT_NE(run.sessionGUID, 0u);
			EXPECT_NE(run.sessionGUID, previous);
			previous = run.sessionGUID;
		}
		EXPECT_TRUE(run.GUIDMatch(previous));
		EXPECT_FALSE(run.GUIDMatch(previous + 1));
	}
}

TEST_F(SpeedrunCourse, OnlyExactPowerupNamesOnACourseAreAnsweredByTheCourse)
{
	SpeedrunComponent& run = Speedrun();
	// Granted before the course is entered, and still held afterwards. The short number matches
	// the name padded to eight digits, Powerup_00020002.
	run.GrantEquipment("20002");
	struct Case
	{
		const char* name;
		bool replaced;
	};
	const Case cases[] = {
	    {"Powerup_00020002", true}, {"POWERUP_00020002", true},  {"powerup_00030001", true},
	    {"Powerup_0002000", false}, {"Powerup-00020002", false}, {"Powerup_000200020", false},
	    {"DeathsCount", false},
	};
	EXPECT_FALSE(run.HasData(NHashedString("Powerup_00020002"))) << "off course nothing is replaced";
	run.SetProps(true, false, GALLERY);
	for (const Case& c : cases)
	{
		const NHashedString name(c.name, true);
		EXPECT_EQ(run.HasData(name), c.replaced) << c.name;
		// Preset to 9 to show whether GetData wrote to it: a name the course does not answer must
		// leave the value alone.
		GenericData out = IntValue(9);
		EXPECT_EQ(run.GetData(name, out), c.replaced) << c.name;
		// An answered powerup reads true only when it is held. Powerup_00030001 is answered too,
		// but as false, since just 20002 was granted.
		EXPECT_EQ(Describe(out),
		          c.replaced ? Describe(BoolValue(std::string(c.name).find("20002") != std::string::npos))
		                     : Describe(IntValue(9)))
		    << c.name;
		// Writes are turned down even for the names that reads answer, so the course's equipment
		// cannot be changed through the data calls.
		EXPECT_FALSE(run.SetData(name, BoolValue(true))) << c.name;
		EXPECT_FALSE(run.IncData(name, IntValue(1))) << c.name;
		EXPECT_FALSE(run.DecData(name, IntValue(1))) << c.name;
	}
}

// Equipment, jumps and the coffee boost are reset on or off a course. The session and the clock
// restart only on one: off course the 4 seconds stay.
TEST_F(SpeedrunCourse, DebugResetRestartsTheCourseWithoutEquipmentAndGivesAJumpBack)
{
	SpeedrunComponent& run = Speedrun();
	CoffeeComponent* coffee = player->GetComponent<CoffeeComponent>();
	for (bool onCourse : {false, true})
	{
		run.GrantEquipment("30001");
		run.SetProps(onCourse, onCourse, GALLERY);
		const uint32_t session = run.sessionGUID;
		run.elapsed = 4.0f;
		// Set to values the reset has to change, so the checks below cannot pass on leftovers.
		Physics().jumpsLeft = 0;
		coffee->boostTimer = 5.0f;

		run.DebugReset();
		EXPECT_EQ(run.onCourse, onCourse);
		EXPECT_EQ(run.timerActive, onCourse);
		EXPECT_EQ(run.equipment.count, 0u);
		EXPECT_EQ(run.elapsed, onCourse ? 0.0f : 4.0f);
		if (onCourse)
		{
			EXPECT_NE(run.sessionGUID, session);
			EXPECT_EQ(run.courseId, GALLERY);
		}
		EXPECT_FALSE(Physics().wallHugEnabled) << onCourse;
		EXPECT_EQ(Physics().jumpsLeft, 1) << onCourse;
		EXPECT_EQ(coffee->boostTimer, 0.0f) << onCourse;
		// Leaves the course, so that the next pass enters it afresh and gets a session of its own.
		run.SetProps(false, false, NHashedString());
	}
}

// Unlike DebugReset, this leaves the equipment in place when the player is off course.
TEST_F(SpeedrunCourse, TryRestartActsOnlyOnANamedCourse)
{
	SpeedrunComponent& run = Speedrun();
	run.GrantEquipment("20002");
	run.TryRestart();
	EXPECT_EQ(run.equipment.count, 1u) << "off course nothing happens";
	run.SetProps(true, true, GALLERY);
	const uint32_t session = run.sessionGUID;
	run.TryRestart();
	EXPECT_EQ(run.equipment.count, 0u);
	EXPECT_NE(run.sessionGUID, session);
}

namespace
{
// Runs until finished, as a room scroll does.
class Scroll : public NSubroutine
{
public:
	// False keeps the routine running, so a transition lasts until FinishAllSubroutines ends it.
	bool Update(float, float) override { return false; }
};
} // namespace

TEST_F(SpeedrunCourse, TheCourseClockRunsInGameStepsWhileTheTimerRunsAndNoTransitionDoes)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, false, GALLERY);
	player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
	EXPECT_EQ(run.elapsed, 0.0f) << "before the start";
	run.SetProps(true, true, GALLERY);
	player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
	player->Tick_CommitUpdate(0.25f, NTickGroup_Render);
	EXPECT_EQ(run.elapsed, 0.5f) << "render steps do not count";
	for (const char* transition : {"Room Transition", "Door Transition"})
	{
		NSubroutineMgr::GetInstance()->RunSubroutine(new Scroll(), NHashedString(transition), 0);
		NSubroutineMgr::GetInstance()->PostIteration();
		// Makes sure the transition is really under way; otherwise a clock that stood still would
		// prove nothing.
		ASSERT_TRUE(player->IsTransitioning()) << transition;
		player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
		EXPECT_EQ(run.elapsed, 0.5f) << transition;
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	}
	player->Tick_CommitUpdate(0.125f, NTickGroup_Game);
	EXPECT_EQ(run.elapsed, 0.625f);
}

TEST_F(SpeedrunCourse, GhostSamplesAreTakenAtEventsAndAtMostEveryTenthOfASecondOfMovement)
{
	SpeedrunComponent& run = Speedrun();
	game.world.currentRoomX = 3;
	game.world.currentRoomY = -1;
	MoveTo(player, 10.0f, 20.0f);
	// The first flag marks an event, which skips the time and distance thresholds; the second
	// records even when no run is timed.
	run.TryRecordGhostEvent(false, false);
	EXPECT_EQ(run.recordedSamples.count, 0u) << "no timed run";
	run.TryRecordGhostEvent(false, true);
	ASSERT_EQ(run.recordedSamples.count, 1u) << "always records";
	run.recordedSamples.clear();

	run.SetProps(true, true, GALLERY);
	ASSERT_EQ(run.recordedSamples.count, 1u) << "the timer's start is the first sample";
	const GhostSample& first = run.recordedSamples[0];
	EXPECT_EQ(first.roomX, 3);
	EXPECT_EQ(first.roomY, -1);
	EXPECT_EQ(first.x, 10.0f);
	EXPECT_EQ(first.y, 20.0f);
	EXPECT_EQ(first.facing, 2);

	// Each row is measured from the last sample taken. The third row samples at 0.125, so at
	// 0.1875 only 0.0625 s have passed and movement alone is not enough.
	struct Step
	{
		float elapsed;
		float x;
		bool force;
		unsigned int samples;
	};
	const Step steps[] = {
	    {0.0625f, 30.0f, false, 1}, // too soon
	    {0.125f, 10.0f, false, 1},  // late enough, but back where the last sample was
	    {0.125f, 12.0f, false, 2},  // late enough and moved
	    {0.1875f, 40.0f, false, 2}, // too soon again
	    {0.1875f, 40.0f, true, 3},  // an event records at once
	};
	for (const Step& step : steps)
	{
		run.elapsed = step.elapsed;
		MoveTo(player, step.x, 20.0f);
		run.TryRecordGhostEvent(step.force, false);
		EXPECT_EQ(run.recordedSamples.count, step.samples) << step.elapsed << " " << step.x;
	}
	run.SetProps(true, false, GALLERY);
	EXPECT_EQ(run.recordedSamples.count, 4u) << "the timer's stop is the last sample";
}

// The sampling thresholds at their edges: strictly more than 0.1 s and 0.001 square pixels.
TEST_F(SpeedrunCourse, SamplingTakesTheFirstSampleAndOnlyStepsPastBothThresholds)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, true, GALLERY);
	// Drops the sample made by the timer's start, so that the next call meets an empty list. The
	// clock still stands at 0, which keeps the first row's difference at exactly 0.1.
	run.recordedSamples.clear();
	MoveTo(player, 50.0f, 20.0f);
	run.TryRecordGhostEvent(false, false);
	ASSERT_EQ(run.recordedSamples.count, 1u) << "the first sample lies far from any before it";
	const struct
	{
		float after;
		float dx;
		bool taken;
	} steps[] = {
	    {0.1f, 5.0f, false},   // exactly the interval
	    {0.1001f, 5.0f, true}, // just past it, and moved
	    {0.5f, 0.03f, false},  // a move of 0.03 pixels: 0.0009 square pixels
	    {0.5f, 0.04f, true},   // 0.0016
	};
	for (const auto& step : steps)
	{
		// Copied, because the calls below add to the list this sample is read from.
		const GhostSample last = run.recordedSamples[run.recordedSamples.count - 1];
		const unsigned int before = run.recordedSamples.count;
		run.elapsed = last.time + step.after;
		MoveTo(player, last.x + step.dx, 20.0f);
		run.TryRecordGhostEvent(false, false);
		EXPECT_EQ(run.recordedSamples.count, before + (step.taken ? 1 : 0)) << step.after << " " << step.dx;
		if (!step.taken)
		{
			// Forcing a sample also gives the next row a fresh one to measure its time and
			// distance from.
			run.TryRecordGhostEvent(true, false);
			EXPECT_EQ(run.recordedSamples.count, before + 1) << "an event records it anyway";
		}
	}
}

TEST_F(SpeedrunCourse, AFinishedRunIsCommittedAndJudgedAgainstTheBestTimeKnown)
{
	SpeedrunComponent& run = Speedrun();
	run.SetProps(true, true, GALLERY);
	run.elapsed = 30.0f;
	// Tried with the timer running, when a commit must store nothing; -1 is the answer for a
	// course without a result.
	run.CommitSpeedrunTime();
	EXPECT_FALSE(run.IsSpeedrunBest()) << "the timer still runs";
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), -1.0f) << "nothing committed while it runs";

	run.SetProps(true, false, GALLERY);
	EXPECT_TRUE(run.IsSpeedrunBest()) << "nothing to beat";
	run.CommitSpeedrunTime();
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), 30.0f);

	// The commit kept the course's ghost file; each case writes its own, or none.
	const std::string ghostPath = SpeedrunComponent::GetGhostFilenameWithPath(GALLERY).GetText();
	ASSERT_EQ(ghostPath.substr(ghostPath.size() - 19), "/Ghosts/Gallery.vgd");
	struct Case
	{
		float stored;
		float board;
		bool answered;
		float ghost;
		bool best;
		float storedAfter;
	};
	// The run to judge took 30 s. A board time decides first: with 40 on the board it is best
	// despite a stored 20. A board that answered without a time leaves nothing to beat. With
	// neither, the ghost's time is used before the stored one, so a ghost of 40 makes 30 the best
	// although 20 is stored.
	const Case cases[] = {
	    {20.0f, -1.0f, false, -1.0f, false, 20.0f}, {40.0f, -1.0f, false, -1.0f, true, 40.0f},
	    {20.0f, 40.0f, false, -1.0f, true, 20.0f},  {40.0f, 20.0f, false, -1.0f, false, 40.0f},
	    {20.0f, -1.0f, true, -1.0f, true, 20.0f},   {20.0f, -1.0f, false, 40.0f, true, 20.0f},
	    {40.0f, -1.0f, false, 25.0f, false, 25.0f}, {20.0f, 40.0f, false, 25.0f, true, 20.0f},
	};
	for (const Case& c : cases)
	{
		std::remove(ghostPath.c_str());
		if (c.ghost >= 0.0f)
		{
			// The file takes whole milliseconds, so 25 s is written as 25000.
			ASSERT_TRUE(GhostFile::Write(ghostPath.c_str(), (int)(c.ghost * 1000.0f), 0, run.recordedSamples));
		}
		run.results[GALLERY].time = c.stored;
		run.savedTime = c.board;
		run.leaderboardAnswerReceived = c.answered;
		EXPECT_EQ(run.IsSpeedrunBest(), c.best) << c.stored << " " << c.board << " " << c.answered << " " << c.ghost;
		// Read after IsSpeedrunBest, since that call is what lowers the result: 40 stored with a
		// ghost of 25 becomes 25, while 20 stays.
		EXPECT_EQ(run.GetTimeFromResults(GALLERY), c.storedAfter) << "a lower ghost time becomes the result";
	}
	run.results[GALLERY].time = 10.0f;
	run.savedTime = -1.0f;
	run.leaderboardAnswerReceived = false;
	// The commit replaces a stored 10 with the slower 30, so whoever wants to keep the better time
	// has to ask IsSpeedrunBest first.
	run.CommitSpeedrunTime();
	EXPECT_EQ(run.GetTimeFromResults(GALLERY), 30.0f) << "stored whether or not it is better";
}

TEST(LeaderboardMenu, NamesItsBoardAfterTheCourseWithUnderscores)
{
	EXPECT_EQ(LeaderboardMenu(NHashedString("Legacy Caves")).LeaderboardName, NHashedString("Legacy_Caves"));
	EXPECT_EQ(LeaderboardMenu(NHashedString("Gallery")).LeaderboardName, NHashedString("Gallery"));
}

// Without a game there is no player to have a best time, nor a font to measure with.
TEST(LeaderboardMenu, WithoutAGameThePageOffersOnlyBack)
{
	LeaderboardMenu board{NHashedString("Gallery")};
	EXPECT_EQ(board.Entries.count, 0u);
	// The buttons exist even with no entries, and the seventh is the label shown in their place;
	// the selection still has to start on Back.
	ASSERT_EQ(board.buttons.count, 7u);
	EXPECT_EQ(board.selectedIndex, LeaderboardMenu::BACK);
	EXPECT_NE(dynamic_cast<NMenuLabel*>(board.buttons[6]), nullptr) << "NoEntries";
	EXPECT_EQ(board.underlays.count, 2u);
}
