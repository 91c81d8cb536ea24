#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NLogicCore.h"
#include "NSteamworks.h"
#include "SpeedrunComponent.h"
#include "SpeedrunCourseGL.h"

// The course timer in the started game: the player walks the course with real keys, the clock is
// read from the component and the timer from the "Clean Frame".

namespace
{
using SpeedrunTimerGL = SpeedrunCourseGL;

const NHashedString DASH("Dash");

// The timer's corner of the frame, as drawn in the next frame.
std::vector<NColor8> Corner(const EngineFrameFixture::Picture& frame)
{
	std::vector<NColor8> corner;
	for (int y = 12; y < 40; ++y)
		for (int x = 12; x < 128; ++x)
			corner.push_back(frame.At(x, y));
	return corner;
}

bool Same(const std::vector<NColor8>& a, const std::vector<NColor8>& b)
{
	for (size_t i = 0; i < a.size(); ++i)
		if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b)
			return false;
	return a.size() == b.size();
}
} // namespace

TEST_F(SpeedrunTimerGL, TheClockRunsOnTheTimedRoomsOutsideTheScrollsAndIsDrawnWhileOnTheCourse)
{
	NSteamworks* online = NSteamworks::GetInstance();
	online->uploads.clear();
	StandAt(0, 200.0f, 150.0f);
	EXPECT_FALSE(speedrun->onCourse);
	EXPECT_EQ(TimerPixels(), 0) << "off the course nothing is drawn";

	ASSERT_TRUE(WalkInto(1));
	EXPECT_TRUE(speedrun->onCourse);
	EXPECT_FALSE(speedrun->timerActive);
	EXPECT_EQ(speedrun->courseId, DASH);
	EXPECT_GT(TimerPixels(), 10) << "before the start the frozen time is drawn";
	Steps(1);
	const std::vector<NColor8> start = Corner(TargetPicture(halcyra->cleanFrame));
	Steps(20);
	EXPECT_TRUE(Same(Corner(TargetPicture(halcyra->cleanFrame)), start));
	EXPECT_EQ(speedrun->elapsed, 0.0f);

	// Into the timed room: the clock starts with the room and stands while its scroll runs.
	keys.PressKey(XK_Right);
	int scrolled = 0, timed = 0;
	for (int step = 0; step < 1200 && (halcyra->world.currentRoomX != 3 || player->IsTransitioning()); ++step)
	{
		const float before = speedrun->elapsed;
		const bool scrolling = player->IsTransitioning();
		Steps(1);
		if (halcyra->world.currentRoomX != 2 || !speedrun->timerActive)
			continue;
		if (scrolling && player->IsTransitioning())
		{
			++scrolled;
			EXPECT_EQ(speedrun->elapsed, before) << "step " << step;
		}
		else if (!scrolling && !player->IsTransitioning())
		{
			++timed;
			EXPECT_EQ(speedrun->elapsed, before + STEP) << "step " << step;
		}
	}
	EXPECT_GT(scrolled, 10);
	keys.ReleaseKey(XK_Right);
	EXPECT_GT(timed, 60);
	ASSERT_EQ(halcyra->world.currentRoomX, 3);

	// The finish: the time stands and is drawn.
	EXPECT_FALSE(speedrun->timerActive);
	const float finished = speedrun->elapsed;
	EXPECT_GT(finished, 1.0f);
	EXPECT_GT(TimerPixels(), 10);
	const std::vector<NColor8> end = Corner(TargetPicture(halcyra->cleanFrame));
	EXPECT_FALSE(Same(end, start)) << "another time";
	Steps(20);
	EXPECT_TRUE(Same(Corner(TargetPicture(halcyra->cleanFrame)), end));
	EXPECT_EQ(speedrun->elapsed, finished);

	// Under a dialog nothing: the player's own provider speaks a line, whose box takes the top of
	// the screen, so the corner must look as it does with the course left.
	NDialogProviderComponent* provider = player->GetComponent<NDialogProviderComponent>();
	NDialogConsumerComponent* consumer = player->GetComponent<NDialogConsumerComponent>();
	provider->text = "A line";
	consumer->SetProvider(provider);
	ASSERT_TRUE(consumer->IsDialogOpen());
	Steps(30);
	const std::vector<NColor8> underDialog = Corner(TargetPicture(halcyra->cleanFrame));
	speedrun->onCourse = false;
	Steps(1);
	EXPECT_TRUE(Same(Corner(TargetPicture(halcyra->cleanFrame)), underDialog)) << "no timer under the box";
	speedrun->onCourse = true;
	consumer->CloseDialog();
	EXPECT_GT(TimerPixels(), 10) << "and back once it closed";

	NLogicCore::Action(NString("speedruncommit"), NHandle(), NHandle());
	EXPECT_EQ(speedrun->GetTimeFromResults(DASH), finished);
	ASSERT_EQ(online->uploads.count, 1u);
	EXPECT_EQ(online->uploads[0].leaderboard, DASH);
	EXPECT_EQ(online->uploads[0].score, (int)std::floor(finished * 1000.0f));
	ASSERT_EQ(online->uploads[0].details.count, 1u);
	EXPECT_EQ(online->uploads[0].details[0], 0);
	online->uploads.clear();
}

TEST_F(SpeedrunTimerGL, ARunSavedAtACheckpointIsRestoredOnTheClockAndNeverUploaded)
{
	NSteamworks* online = NSteamworks::GetInstance();
	online->uploads.clear();
	StandAt(1, 200.0f, 150.0f);
	ASSERT_TRUE(WalkInto(2));
	Steps(30);
	player->CheckpointWith(player->GetHandle(), false);
	const float saved = speedrun->elapsed;
	const uint32_t session = speedrun->sessionGUID;
	ASSERT_GT(saved, 0.4f);
	Steps(30);

	halcyra->EndGame(false);
	EXPECT_TRUE(speedrun->onCourse);
	EXPECT_TRUE(speedrun->timerActive);
	EXPECT_FALSE(speedrun->unbrokenRun);
	EXPECT_NEAR(speedrun->elapsed, saved, 1e-5f);
	EXPECT_EQ(speedrun->sessionGUID, session);
	Enter(2);
	EXPECT_EQ(speedrun->sessionGUID, session) << "the same run goes on";
	const float restored = speedrun->elapsed;
	Steps(10);
	EXPECT_NEAR(speedrun->elapsed, restored + 10 * STEP, 1e-4f) << "timed";

	ASSERT_TRUE(WalkInto(3));
	NLogicCore::Action(NString("speedruncommit"), NHandle(), NHandle());
	EXPECT_EQ(speedrun->GetTimeFromResults(DASH), speedrun->elapsed);
	EXPECT_EQ(online->uploads.count, 0u);
}
