#include <SDL.h>

#include <memory>
#include <vector>

#include "NControlConfig.h"
#include "NTickableBase.h"
#include "StartupFixture.h"
#include "VirtualJoystick.h"

namespace
{
const NHashedString FrameGroup("Frame");
const NHashedString StepGroup("Step");
const NHashedString Act("Act");

// An application with a game controller plugged in before it starts, and one control read
// once per frame and one read once per game step, both on the controller's A button.
class ControlLoopGame : public StartupGame
{
public:
	void preinit() override
	{
		// The window is not given the focus here, and SDL passes presses only to a focused one.
		SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
		StartupGame::preinit();
		pad.reset(VirtualJoystick::Controller("Pad"));
	}

	void CreateControls() override
	{
		NControlConfig* registry = NControlConfig::GetInstance();
		registry->RegisterGroup(FrameGroup, false, false, true, false);
		registry->RegisterControl(FrameGroup, Act, false);
		registry->RegisterGroup(StepGroup, false, false, false, false);
		registry->RegisterControl(StepGroup, Act, false);
		NBaseGame::CreateControls();
	}

	void SetUpDefaultControlBindings() override
	{
		NBaseGame::SetUpDefaultControlBindings();
		NControlConfig* registry = NControlConfig::GetInstance();
		const NDefinedInput a = NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_A);
		registry->AddInputForControl(FrameGroup, Act, a);
		registry->AddInputForControl(StepGroup, Act, a);
	}

	std::unique_ptr<VirtualJoystick> pad;
};

// Counts the down edges the entries of the engine and game tick lists see.
class EdgeWatcher : public NTickableBase
{
public:
	EdgeWatcher() : NTickableBase(NTickGroup_Engine | NTickGroup_Game) {}

	void Tick_CalcUpdate(float, unsigned char mask) override
	{
		NControlConfig* registry = NControlConfig::GetInstance();
		if (mask == NTickGroup_Engine)
			frameEdges += registry->IsDownEdge(FrameGroup, Act, 0.5f);
		else
			stepEdges += registry->IsDownEdge(StepGroup, Act, 0.5f);
	}
	void Tick_CommitUpdate(float, unsigned char) override {}

	int frameEdges = 0;
	int stepEdges = 0;
};
} // namespace

using ControlLoopGL = StartupFixture;

TEST_F(ControlLoopGL, TheFrameTicksItsControlsAfterThePollAndEachStepBeforeTheGameReadsThem)
{
	WriteUserFile("Config/", "Config.ini", "FixedEngineFPS: 16\r\nFixedGameFPS: 4\r\n");
	ControlLoopGame* app = new ControlLoopGame();
	StartUp(app);
	EXPECT_EQ(NControlConfig::GetInstance()->primaryDevice, HLD_GameController)
	    << "start-up ends with the family of the device it opened";
	for (int i = 0; i < 1000 && !app->throttlingDone; ++i)
		app->RunFrame();
	ASSERT_TRUE(app->throttlingDone);

	EdgeWatcher watcher;
	app->pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
	SDL_JoystickUpdate();
	// A game step runs every fourth frame; the press is seen by the frame's entries at
	// once and by the game's at the first step.
	std::vector<int> stepsSeen;
	for (int frame = 0; frame < 4 && watcher.stepEdges == 0; ++frame)
	{
		app->RunFrame();
		EXPECT_EQ(watcher.frameEdges, 1) << "frame " << frame;
		EXPECT_EQ(watcher.stepEdges, app->stepCount > 0 ? 1 : 0) << "frame " << frame;
		stepsSeen.push_back(app->stepCount);
	}
	EXPECT_EQ(watcher.stepEdges, 1);
	EXPECT_EQ(stepsSeen.back(), 1) << "the edge came with the step";
	for (int frame = 0; frame < 8; ++frame)
		app->RunFrame();
	EXPECT_EQ(watcher.frameEdges, 1);
	EXPECT_EQ(watcher.stepEdges, 1);
}
