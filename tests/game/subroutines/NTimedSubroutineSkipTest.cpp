#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"

// Skip presses reach timed subroutines through the engine's controls in a real registry; the keys
// are written into the input handler's snapshot of each frame.

namespace
{
class SkipFrames : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		StartHandler(false);
		game->defaults = [this] { game->NBaseGame::SetUpDefaultControlBindings(); };
		game->CreateControls();
		game->SetUpDefaultControlBindings();
	}

	NTimedSubroutine* Start(bool gameTime, float skipAfter, float confirmWindow)
	{
		NTimedSubroutine* timed = new NTimedSubroutine();
		timed->inGameTime = gameTime;
		timed->skipAfter = skipAfter;
		timed->confirmWindow = confirmWindow;
		manager->RunSubroutine(timed, Name, 0);
		return timed;
	}

	// One frame with the keys held in it: the poll, the engine pass of the registry and the
	// subroutines, then one game step of both.
	void Frame(std::vector<int> keys = {})
	{
		const float gameStep = game->paused ? 0.0f : Step;
		Poll(Step);
		for (int key : keys)
			input->current.keys[key] = 1;
		engineTime += Step;
		registry->Tick(Step, engineTime, 1);
		manager->Update_Engine(engineTime, Step);
		gameTime += gameStep;
		registry->Tick(gameStep, gameTime, 2);
		manager->Update_Game(gameTime, gameStep);
	}

	bool Running() const { return manager->IsSubroutineRunning(Name); }

	const NHashedString Name{"Cutscene"};
	NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
};

const int Enter = SDL_SCANCODE_RETURN;
const int Escape = SDL_SCANCODE_ESCAPE;
} // namespace

TEST_F(SkipFrames, OnePressSkipsOnceItCountsAndNeverWithAltOrWhilePaused)
{
	const struct
	{
		const char* what;
		bool gameTime;
		float skipAfter;
		std::vector<int> held;
		bool paused;
		// The frame (from 1) whose press ends it, 0 for none in 32 frames of presses on every
		// other frame.
		int endsAt;
	} cases[] = {
	    {"game time, skippable at once", true, 0.0f, {Enter}, false, 1},
	    {"engine time reads the menus' controls", false, 0.0f, {Escape}, false, 1},
	    {"not skippable", true, -1.0f, {Enter}, false, 0},
	    {"left Alt held", true, 0.0f, {Enter, SDL_SCANCODE_LALT}, false, 0},
	    {"right Alt held", false, 0.0f, {Escape, SDL_SCANCODE_RALT}, false, 0},
	    // 0.25 s is 16 steps: presses on frames 1 .. 15 come early, the one on frame 17 counts.
	    {"skippable after a quarter second", true, 0.25f, {Enter}, false, 17},
	    {"paused", true, 0.0f, {Enter}, true, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		game->paused = c.paused;
		Start(c.gameTime, c.skipAfter, 0.0f);
		int endedAt = 0;
		for (int frame = 1; frame <= 32 && !endedAt; ++frame)
		{
			Frame(frame % 2 ? c.held : std::vector<int>());
			if (!Running())
				endedAt = frame;
		}
		EXPECT_EQ(endedAt, c.endsAt);
		manager->FinishAllSubroutines();
		Frame();
	}
}

TEST_F(SkipFrames, WithAConfirmWindowTheFirstPressShowsThePromptAndASecondOneInItSkips)
{
	// Eight steps of 1/64 s.
	NTimedSubroutine* timed = Start(true, 0.0f, 0.125f);
	Frame({Escape});
	ASSERT_TRUE(Running());
	EXPECT_EQ(timed->confirmTimer, 0.125f);
	EXPECT_EQ(NTimedSubroutine::lastSkipControl, NHashedString("Cancel"));
	EXPECT_EQ(timed->skipControlString.group, NHashedString("Menus"));
	EXPECT_EQ(timed->skipControlString.control, NHashedString("Cancel"));
	EXPECT_NE(std::string(timed->promptText.GetText()), "") << "the prompt is built while it shows";
	for (int frame = 0; frame < 8; ++frame)
		Frame();
	EXPECT_LE(timed->confirmTimer, 0.0f) << "the prompt has run out";
	ASSERT_TRUE(Running());

	Frame({Enter});
	ASSERT_TRUE(Running()) << "a press after the prompt ran out opens it again";
	EXPECT_EQ(timed->confirmTimer, 0.125f);
	EXPECT_EQ(NTimedSubroutine::lastSkipControl, NHashedString("Accept"));
	for (int frame = 0; frame < 6; ++frame)
		Frame();
	Frame({Enter});
	EXPECT_FALSE(Running()) << "the second press within the window skips";
}
