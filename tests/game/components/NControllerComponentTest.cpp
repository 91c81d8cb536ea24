/*
 * Checks the player's and the AI's controller components against one control registry fed by a
 * virtual pad. A test sets a button or an axis, calls Frame so that the registry takes it in, and
 * then questions the controllers. The player's gives the registry's answers with a limit of one
 * half, except during a pause, while the AI's gives zero or false. Edges depend on the tick
 * before, so the number and order of Frame calls matter.
 */
#include <memory>

#include "ControlFixture.h"
#include "NAIControllerComponent.h"
#include "NPlayerControllerComponent.h"

namespace
{
const NHashedString Play("Play");
const NHashedString Jump("Jump");
const NHashedString Dash("Dash");
} // namespace

// Controllers over the control registry, driven by a virtual game controller.
class NControllerComponentTest : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		pad = &Attach(VirtualJoystick::Controller("Pad"));
		StartHandler();
		Group("Play", false, false, {"Jump", "Dash"});
		Bind("Play", "Jump", NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_A));
		Bind("Play", "Dash", NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 1.0f));
	}

	VirtualJoystick* pad = nullptr;
	NPlayerControllerComponent player;
	NAIControllerComponent ai;
};

TEST_F(NControllerComponentTest, EachKnowsItsClassAndItsBases)
{
	NControllerComponent* controllers[] = {&player, &ai};
	const char* names[] = {"NPlayerControllerComponent", "NAIControllerComponent"};
	for (int i = 0; i < 2; ++i)
	{
		SCOPED_TRACE(names[i]);
		EXPECT_EQ(controllers[i]->GetClassName(), NHashedString(names[i]));
		for (const char* base : {names[i], "NControllerComponent", "NComponent", "NRTTIBase"})
			EXPECT_TRUE(controllers[i]->IsA(NHashedString(base))) << base;
		// With two classes, 1 - i is the index of the other one.
		EXPECT_FALSE(controllers[i]->IsA(NHashedString(names[1 - i])));
	}
}

TEST_F(NControllerComponentTest, ThePlayersControllerAsksTheRegistryAtHalfway)
{
	const struct
	{
		int stick;
		// The up column lags one tick behind: it is true in the first row because the stick was at
		// rest before, false in the second because it was at half, and true again in the third.
		bool down, up, downEdge, upEdge;
	} frames[] = {
	    {StickHalf, true, true, true, false},
	    {StickBelowHalf, false, false, false, true},
	    {0, false, true, false, false},
	};
	for (const auto& f : frames)
	{
		SCOPED_TRACE(f.stick);
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, f.stick);
		Frame();
		EXPECT_EQ(player.GetValue(Play, Dash), registry->GetValue(Play, Dash));
		EXPECT_EQ(player.IsDown(Play, Dash), f.down);
		EXPECT_EQ(player.IsUp(Play, Dash), f.up) << "the value of the tick before";
		EXPECT_EQ(player.IsDownEdge(Play, Dash), f.downEdge);
		EXPECT_EQ(player.IsUpEdge(Play, Dash), f.upEdge);
		EXPECT_EQ(player.IsRepeating(Play, Dash), f.downEdge);
	}
}

TEST_F(NControllerComponentTest, ThePlayersControllerReadsNothingWhileTheGameIsPausedAndNoEdgeAfter)
{
	game->paused = true;
	pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
	Frame();
	EXPECT_TRUE(player.GamePaused());
	EXPECT_FALSE(player.IsDown(Play, Jump));
	EXPECT_FALSE(player.IsDownEdge(Play, Jump));
	// During a pause a control is neither down nor up, so one answer cannot be taken as the
	// opposite of the other.
	EXPECT_FALSE(player.IsUp(Play, Jump));
	EXPECT_FALSE(player.IsRepeating(Play, Jump));
	EXPECT_EQ(player.GetValue(Play, Jump), 0.0f);
	EXPECT_TRUE(registry->IsDown(Play, Jump, 0.5f))
	    << "the registry ticked on through the pause's empty steps";
	// Jump stays held through this frame and the next, so its press belongs to an earlier tick and
	// shows as down without an edge once the pause ends.
	Frame();
	game->paused = false;
	Frame();
	EXPECT_TRUE(player.IsDown(Play, Jump));
	EXPECT_FALSE(player.IsDownEdge(Play, Jump));
}

TEST_F(NControllerComponentTest, TheAIControllerAnswersNothingWhateverIsHeld)
{
	pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
	Frame();
	// Makes sure there is an edge to report, so that the AI's silence below is not for want of
	// input.
	ASSERT_TRUE(registry->IsDownEdge(Play, Jump, 0.5f));
	for (NHashedString control : {Jump, Dash})
	{
		EXPECT_EQ(ai.GetValue(Play, control), 0.0f);
		EXPECT_FALSE(ai.IsDown(Play, control));
		EXPECT_FALSE(ai.IsUp(Play, control));
		EXPECT_FALSE(ai.IsDownEdge(Play, control));
		EXPECT_FALSE(ai.IsUpEdge(Play, control));
		EXPECT_FALSE(ai.IsRepeating(Play, control));
	}
}
