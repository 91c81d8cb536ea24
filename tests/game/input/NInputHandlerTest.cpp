/*
 * Checks the handler's own work: listing devices, opening and closing one, copying its state at
 * each poll and keeping rumble waves. At most one device is open at a time, as either
 * sGameController or sJoystick, and controllerMode and selectedJoystick have to agree with it.
 * These two pointers are static and outlive a handler unless it clears them, so several tests
 * check them after a close. Devices are attached before StartHandler, which makes the list;
 * passing false leaves them unopened.
 */
#include <string>

#include "InputDeviceFixture.h"
#include "LogCapture.h"

using NInputHandlerTest = InputDeviceFixture;

TEST_F(NInputHandlerTest, ListsEveryDeviceInOrderWithItsKindAndOpensNoneUnlessAsked)
{
	Attach(VirtualJoystick::Controller("Left Pad"));
	Attach(VirtualJoystick::Joystick("Arcade Stick", 2, 4, 1));
	StartHandler(false);
	ASSERT_EQ(input->availableJoysticks.count, 2u);
	EXPECT_STREQ(input->availableJoysticks[0].name.getString(), "Left Pad");
	EXPECT_TRUE(input->availableJoysticks[0].isGameController);
	EXPECT_STREQ(input->availableJoysticks[1].name.getString(), "Arcade Stick");
	EXPECT_FALSE(input->availableJoysticks[1].isGameController);
	EXPECT_EQ(input->selectedJoystick, -1);
	EXPECT_FALSE(input->controllerMode);
	EXPECT_EQ(NInputHandler::sJoystick, nullptr);
	EXPECT_EQ(NInputHandler::sGameController, nullptr);
	EXPECT_EQ(input->GetSelectedJoystickName(), NHashedString(""));
	// The counts are unsigned, so a sum of 0 means that both lists are empty.
	EXPECT_EQ(input->current.padAxes.count + input->current.joyAxes.count, 0u);
}

TEST_F(NInputHandlerTest, OpenDeviceFillsOnlyItsOwnLists)
{
	const struct
	{
		const char* name;
		bool controller;
		// The expected list sizes. The joystick's are the three axes, five buttons and two hats it
		// is made with, and the other family's lists must stay at 0.
		unsigned int padAxes, padButtons, joyAxes, joyButtons, joyHats;
	} cases[] = {
	    // SDL could read the controller as a joystick too; the joystick lists stay empty.
	    {"controller", true, 6, 15, 0, 0, 0},
	    {"joystick", false, 0, 0, 3, 5, 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Attach(c.controller ? VirtualJoystick::Controller("Pad")
		                    : VirtualJoystick::Joystick("Stick", 3, 5, 2));
		StartHandler();
		EXPECT_EQ(input->selectedJoystick, 0);
		EXPECT_EQ(input->controllerMode, c.controller);
		EXPECT_EQ(NInputHandler::sGameController != nullptr, c.controller);
		EXPECT_EQ(NInputHandler::sJoystick != nullptr, !c.controller);
		const CompleteInputState& state = input->current;
		EXPECT_EQ(state.padAxes.count, c.padAxes);
		EXPECT_EQ(state.padButtons.count, c.padButtons);
		EXPECT_EQ(state.joyAxes.count, c.joyAxes);
		EXPECT_EQ(state.joyButtons.count, c.joyButtons);
		EXPECT_EQ(state.joyHats.count, c.joyHats);
		EXPECT_EQ(state.joyBalls.count, 0u);
		// The handler closes its device before the device itself is removed, and the next pass
		// starts with a new handler and an empty list.
		NInputHandler::DestroyInstance();
		devices.clear();
	}
}

TEST_F(NInputHandlerTest, PollCopiesReadingsAndKeepsTheFrameBefore)
{
	VirtualJoystick& stick = Attach(VirtualJoystick::Joystick("Stick", 3, 4, 1));
	StartHandler();
	stick.SetAxis(1, -1234);
	stick.SetButton(2, true);
	stick.SetHat(0, SDL_HAT_LEFTDOWN);
	// A poll first keeps the current snapshot as the previous one, then reads the device. The
	// stick was at rest until now, so the previous readings are still 0.
	Poll();
	EXPECT_EQ(input->current.joyAxes[1], -1234);
	EXPECT_EQ(input->current.joyButtons[2], 1);
	EXPECT_EQ(input->current.joyHats[0], SDL_HAT_LEFTDOWN);
	EXPECT_EQ(input->previous.joyAxes[1], 0);
	EXPECT_EQ(input->previous.joyButtons[2], 0);
	Poll();
	EXPECT_EQ(input->previous.joyAxes[1], -1234) << "held across frames, it is in both snapshots";
	EXPECT_EQ(input->previous.joyButtons[2], 1);
}

TEST_F(NInputHandlerTest, PollTimesTheFrameAndCountsTheRepeatDelayDownToZero)
{
	StartHandler();
	const struct
	{
		// The inverse is 1 / seconds, except that a frame of 0 seconds gives 0 instead of a
		// division by zero. The delay loses the frame's time and stops at 0: 0.5 - 0.25 leaves
		// 0.25, while 0.25 - 0.3 leaves 0.
		float seconds, repeatDelay;
		float inverse, delayAfter;
	} cases[] = {
	    {0.0f, 0.25f, 0.0f, 0.25f}, // the start-up polls
	    {0.25f, 0.5f, 4.0f, 0.25f},
	    {0.3f, 0.25f, 1.0f / 0.3f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.seconds);
		// As a text consumer sets them when it acts on a key.
		input->current.repeatKey = 41;
		input->current.repeatDelay = c.repeatDelay;
		Poll(c.seconds);
		EXPECT_EQ(input->frameDelta, c.seconds);
		EXPECT_EQ(input->inverseFrameDelta, c.inverse);
		EXPECT_EQ(input->current.repeatDelay, c.delayAfter);
		EXPECT_EQ(input->current.repeatKey, 41);
		// The previous snapshot is taken before the countdown, so it still has the full delay.
		EXPECT_EQ(input->previous.repeatDelay, c.repeatDelay);
	}
}

TEST_F(NInputHandlerTest, SelectsByNameIgnoringCaseAndKeepsTheSelectionOtherwise)
{
	Attach(VirtualJoystick::Controller("Left Pad"));
	Attach(VirtualJoystick::Joystick("Arcade Stick", 2, 4, 1));
	StartHandler(false);
	input->SelectJoystickByName(nullptr, "ARCADE stick");
	EXPECT_EQ(input->selectedJoystick, 1);
	EXPECT_FALSE(input->controllerMode);
	EXPECT_NE(NInputHandler::sJoystick, nullptr);
	// An unknown, empty or null name must leave the open stick alone, unlike an index outside the
	// list, which closes the device.
	for (const char* name : {"Nothing", "", static_cast<const char*>(nullptr)})
	{
		input->SelectJoystickByName(nullptr, name);
		EXPECT_EQ(input->selectedJoystick, 1) << (name ? name : "null");
		EXPECT_NE(NInputHandler::sJoystick, nullptr);
	}
	// Changing from a joystick to a controller has to clear the one pointer and set the other, or
	// both would seem open.
	input->SelectJoystickByName(nullptr, "left pad");
	EXPECT_EQ(input->selectedJoystick, 0);
	EXPECT_TRUE(input->controllerMode);
	EXPECT_EQ(NInputHandler::sJoystick, nullptr);
	EXPECT_NE(NInputHandler::sGameController, nullptr);
	EXPECT_STREQ(input->GetSelectedJoystickName().getString(), "Left Pad");
}

TEST_F(NInputHandlerTest, AnIndexOutsideTheListOrUnassigningClosesTheDevice)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	const struct
	{
		const char* how;
		// Index 0 marks the row that calls UnassignJoystick; the other rows pass their index on.
		int index;
	} cases[] = {{"index -1", -1}, {"index past the end", 1}, {"unassign", 0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.how);
		StartHandler();
		ASSERT_TRUE(input->controllerMode);
		if (c.index == 0)
			input->UnassignJoystick();
		else
			input->CreateAvailableEnumedJoystick(nullptr, c.index);
		EXPECT_EQ(input->selectedJoystick, -1);
		EXPECT_FALSE(input->controllerMode);
		EXPECT_EQ(NInputHandler::sGameController, nullptr);
		// SDL finds a controller by instance id only while it is open, so null here shows that the
		// handle was really closed and not just forgotten.
		EXPECT_EQ(SDL_GameControllerFromInstanceID(pad.InstanceId()), nullptr)
		    << "SDL's controller is closed";
		// The lists are checked after a poll, which must also cope with having no device.
		Poll();
		EXPECT_EQ(input->current.padAxes.count, 0u);
		NInputHandler::DestroyInstance();
	}
}

TEST_F(NInputHandlerTest, OpeningAnotherDeviceClosesTheOneBefore)
{
	VirtualJoystick& first = Attach(VirtualJoystick::Controller("First Pad"));
	Attach(VirtualJoystick::Controller("Second Pad"));
	StartHandler();
	// The first pad was opened by StartHandler. Both are controllers, so controllerMode would look
	// right even if the first were left open; SDL is asked instead.
	input->CreateAvailableEnumedJoystick(nullptr, 1);
	EXPECT_EQ(input->selectedJoystick, 1);
	EXPECT_EQ(SDL_GameControllerFromInstanceID(first.InstanceId()), nullptr);
}

TEST_F(NInputHandlerTest, ADeviceGoneSinceListingIsLoggedAndNothingIsSelected)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Left Pad"));
	VirtualJoystick& stick = Attach(VirtualJoystick::Joystick("Arcade Stick", 2, 4, 1));
	StartHandler(false);
	// The stick moves to SDL device index 0; the list still names it second.
	pad.Detach();
	// The list was made before the pad left and is not refreshed, so the stick is at 1 in the list
	// but at 0 in SDL. Opening by list position would miss it.
	input->SelectJoystickByName(nullptr, "Arcade Stick");
	EXPECT_EQ(input->selectedJoystick, 1);
	stick.SetAxis(1, 777);
	Poll();
	ASSERT_EQ(input->current.joyAxes.count, 2u) << "the listed stick is the one opened";
	EXPECT_EQ(input->current.joyAxes[1], 777);

	// Begun after the successful selection, so that the text searched belongs to the failed one.
	LogCapture log;
	input->SelectJoystickByName(nullptr, "Left Pad");
	EXPECT_NE(log.Text().find("Could not open joystick \"Left Pad\""), std::string::npos) << log.Text();
	EXPECT_EQ(input->selectedJoystick, -1);
	EXPECT_FALSE(input->controllerMode) << "no controller prompts for a device that is not there";
	// The stick opened above is closed as well: a failed selection does not go back to the device
	// before it.
	EXPECT_EQ(NInputHandler::sJoystick, nullptr);
	EXPECT_EQ(NInputHandler::sGameController, nullptr);
}

TEST_F(NInputHandlerTest, DestroyingTheHandlerClosesItsDeviceSoANewOneReadsNothingUnselected)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	ASSERT_NE(SDL_GameControllerFromInstanceID(pad.InstanceId()), nullptr);
	NInputHandler::DestroyInstance();
	EXPECT_EQ(NInputHandler::sGameController, nullptr);
	EXPECT_EQ(SDL_GameControllerFromInstanceID(pad.InstanceId()), nullptr);
	// The old pointer refers to a destroyed handler, so input must be set again before Poll. The
	// new handler has selected nothing, and a button pressed on the pad must not reach it through
	// a static pointer left behind.
	input = NInputHandler::GetInstance();
	pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
	Poll();
	EXPECT_EQ(input->current.padButtons.count, 0u);
	EXPECT_EQ(input->current.joyButtons.count, 0u);
}

TEST_F(NInputHandlerTest, StartLogsItsThreeLinesInOrder)
{
	// The capture has to exist before StartHandler writes its lines.
	LogCapture log;
	StartHandler();
	const std::string& text = log.Text();
	const size_t init = text.find(": InitInputDevices\r\n");
	const size_t enumerate = text.find(": Enumerate joysticks\r\n");
	const size_t listed = text.find(": EnumJoysticks\r\n");
	// This one check covers all three lines. A missing text gives npos, the largest size_t, so if
	// either earlier line were absent one of the comparisons below would fail.
	ASSERT_NE(listed, std::string::npos) << text;
	EXPECT_LT(init, enumerate);
	EXPECT_LT(enumerate, listed);
}

TEST_F(NInputHandlerTest, RumbleWavesAreOnlyStoredOnTheRumbleClock)
{
	StartHandler();
	input->rumbleClock = 2.0f;
	// The arguments are strength, attack, sustain and release for the low motor, then the same for
	// the high one. Ends add up from the clock: low 2 + 0.25 = 2.25, + 1 = 3.25, + 0.5 = 3.75. The
	// numbers are sums of binary fractions, so they compare exactly.
	input->playRumble(0.5f, 0.25f, 1.0f, 0.5f, 0.75f, 0.125f, 2.0f, 1.0f);
	ASSERT_EQ(input->rumbleWaves.count, 1u);
	const NInputHandler::NRumbleWave& played = input->rumbleWaves[0];
	EXPECT_EQ(played.startTime, 2.0f);
	EXPECT_EQ(played.lowStrength, 0.5f);
	EXPECT_EQ(played.lowAttackEnd, 2.25f);
	EXPECT_EQ(played.lowSustainEnd, 3.25f);
	EXPECT_EQ(played.lowReleaseEnd, 3.75f);
	EXPECT_EQ(played.highStrength, 0.75f);
	EXPECT_EQ(played.highAttackEnd, 2.125f);
	EXPECT_EQ(played.highSustainEnd, 4.125f);
	EXPECT_EQ(played.highReleaseEnd, 5.125f);

	const NHashedString engine("Engine");
	// A held wave takes just strength and attack for each motor. Its sustain is 86400 seconds
	// after the attack: 2.25 + 86400 = 86402.25 for the low motor, with no release after it.
	input->holdRumble(engine, 0.25f, 0.5f, 0.75f, 1.0f);
	input->holdRumble(engine, 0.5f, 0.25f, 1.0f, 0.5f);
	ASSERT_EQ(input->namedRumbleWaves.count, 1u) << "holding a name again replaces its wave";
	const NInputHandler::NRumbleWave& held = input->namedRumbleWaves[engine];
	EXPECT_EQ(held.lowStrength, 0.5f);
	EXPECT_EQ(held.lowAttackEnd, 2.25f);
	EXPECT_EQ(held.lowSustainEnd, 86402.25f) << "held for a day";
	EXPECT_EQ(held.lowReleaseEnd, 86402.25f);
	EXPECT_EQ(held.highReleaseEnd, 86402.5f);

	// Releasing gives each motor a new sustain and release counted from the clock, 2 + 1 = 3 and
	// then 3.5 for the low one. Start and attack ends go to 0, so the wave is past its attack and
	// does not rise again. It changes the stored wave in place, which is why held shows the new
	// times.
	input->releaseRumble(engine, 1.0f, 0.5f, 2.0f, 0.25f);
	EXPECT_EQ(held.startTime, 0.0f);
	EXPECT_EQ(held.lowAttackEnd, 0.0f);
	EXPECT_EQ(held.highAttackEnd, 0.0f);
	EXPECT_EQ(held.lowSustainEnd, 3.0f);
	EXPECT_EQ(held.lowReleaseEnd, 3.5f);
	EXPECT_EQ(held.highSustainEnd, 4.0f);
	EXPECT_EQ(held.highReleaseEnd, 4.25f);
	EXPECT_EQ(held.lowStrength, 0.5f) << "releasing keeps the strengths";
	input->releaseRumble(NHashedString("Absent"), 1.0f, 0.0f, 1.0f, 0.0f);
	EXPECT_EQ(input->namedRumbleWaves.count, 2u) << "releasing an unknown name makes its wave";
	input->pauseRumble(true);
	EXPECT_TRUE(input->rumblePaused);
}

TEST_F(NInputHandlerTest, EndedRumbleWavesAreDroppedOnlyWhileAControllerIsOpen)
{
	Attach(VirtualJoystick::Controller("Pad"));
	StartHandler(false);
	input->playRumble(1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f);    // ends at 2
	input->playRumble(1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 4.0f, 0.0f);    // the high motor ends at 4
	input->releaseRumble(NHashedString("Short"), 0.5f, 0.5f, 0.5f, 0.5f); // ends at 1
	input->releaseRumble(NHashedString("Long"), 3.0f, 0.0f, 0.0f, 0.0f);  // the low motor ends at 3
	// At 3 the first played wave and "Short" are over. The second has ended on the low motor but
	// runs to 4 on the high one, and a wave is kept until both have ended.
	input->rumbleClock = 3.0f;
	input->updateRumble();
	EXPECT_EQ(input->rumbleWaves.count, 2u) << "no controller, nothing dropped";
	EXPECT_EQ(input->namedRumbleWaves.count, 2u);

	input->CreateAvailableEnumedJoystick(nullptr, 0);
	input->updateRumble();
	ASSERT_EQ(input->rumbleWaves.count, 1u);
	EXPECT_EQ(input->rumbleWaves[0].highReleaseEnd, 4.0f);
	ASSERT_EQ(input->namedRumbleWaves.count, 1u);
	EXPECT_TRUE(input->namedRumbleWaves.exists(NHashedString("Long")))
	    << "a release end at the clock has not passed";
	// Stopping clears the played waves but leaves the named ones, so "Long" remains.
	input->stopRumble();
	EXPECT_EQ(input->rumbleWaves.count, 0u);
	EXPECT_EQ(input->namedRumbleWaves.count, 1u);
}
