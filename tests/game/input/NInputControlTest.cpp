/*
 * Checks a control, a list of bindings that is read as one value. GetState adds up its inputs for
 * the current frame or the one before, and for the current frame it also stamps inputs that
 * changed and names their device family. GetBestInput later uses those stamps to choose which
 * binding to show. Tests set the pad, poll, then read the control.
 */
#include "NInputControl.h"
#include "InputDeviceFixture.h"

namespace
{
const NDefinedInput PadA = NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_A);
const NDefinedInput PadB = NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_B);
const NDefinedInput LeftStickRight = NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 1);

// The order given is kept, so control[0] is the first input in the list.
NInputControl ControlOf(std::initializer_list<NDefinedInput> inputs)
{
	NInputControl control;
	for (const NDefinedInput& input : inputs)
		control.push(input);
	return control;
}
} // namespace

class NInputControlTest : public InputDeviceFixture
{
protected:
	void SetUp() override
	{
		InputDeviceFixture::SetUp();
		// The pad has to be attached before StartHandler, which lists and opens the devices
		// present at that moment.
		pad = &Attach(VirtualJoystick::Controller("Pad"));
		StartHandler();
	}

	// The control's current sum with the flags it reports; device starts as keyboard and mouse.
	float Read(NInputControl& control, float time)
	{
		// Reset before the read, so a test can tell a device written by GetState from one left
		// alone.
		device = HLD_KeyboardMouse;
		return control.GetState(false, active, fromMouseMotion, device, time);
	}

	VirtualJoystick* pad = nullptr;
	bool active = false;
	bool fromMouseMotion = false;
	EHighLevelDevice device = HLD_None;
};

TEST_F(NInputControlTest, SumsItsInputsWithoutLimit)
{
	NInputControl control = ControlOf({PadA, PadB, LeftStickRight});
	EXPECT_EQ(Read(control, 1.0f), 0.0f);
	EXPECT_FALSE(active);
	pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
	pad->SetButton(SDL_CONTROLLER_BUTTON_B, true);
	// This reading is worth 0.5 after the dead zone, so with two buttons at 1 the sum is 2.5, well
	// past 1.
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 18944);
	Poll();
	EXPECT_EQ(Read(control, 1.0f), 2.5f);
	EXPECT_TRUE(active);
	EXPECT_FALSE(fromMouseMotion);
	EXPECT_EQ(control.GetState(true, active, fromMouseMotion, device, 1.0f), 0.0f) << "the frame before";
	EXPECT_FALSE(active);
}

TEST_F(NInputControlTest, AnInputIsStampedOnlyWhenItsNonZeroValueChanges)
{
	NInputControl control = ControlOf({PadB, LeftStickRight});
	const struct
	{
		// The rows are one sequence and depend on their order, as a frame is compared with the one
		// before. Letting go is a change too, but to 0, so it neither stamps the input nor names a
		// device.
		const char* frame;
		int stick;
		float time;
		EHighLevelDevice device;
		float stamped;
	} frames[] = {
	    {"pushed", 18944, 1.5f, HLD_GameController, 1.5f},
	    {"held", 18944, 2.5f, HLD_KeyboardMouse, 1.5f},
	    {"pushed further", 31744, 3.5f, HLD_GameController, 3.5f},
	    {"released", 0, 4.5f, HLD_KeyboardMouse, 3.5f},
	};
	for (const auto& f : frames)
	{
		SCOPED_TRACE(f.frame);
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, f.stick);
		Poll();
		Read(control, f.time);
		EXPECT_EQ(device, f.device);
		EXPECT_EQ(control[1].lastChangeTime, f.stamped);
		EXPECT_EQ(control[0].lastChangeTime, 0.0f) << "the unused input keeps its time";
	}
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 18944);
	Poll();
	control.GetState(true, active, fromMouseMotion, device, 9.0f);
	EXPECT_EQ(control[1].lastChangeTime, 3.5f) << "reading the frame before stamps nothing";
}

TEST_F(NInputControlTest, DeltaIsThisFrameLessTheFrameBefore)
{
	NInputControl control = ControlOf({PadA});
	// A starting time that the loop must replace: GetDelta passes no time of its own, and the
	// press it sees stamps 0 over the 7.
	control[0].lastChangeTime = 7.0f;
	const struct
	{
		bool down;
		float delta;
	} frames[] = {{true, 1.0f}, {true, 0.0f}, {false, -1.0f}};
	for (const auto& f : frames)
	{
		pad->SetButton(SDL_CONTROLLER_BUTTON_A, f.down);
		Poll();
		EXPECT_EQ(control.GetDelta(), f.delta);
	}
	EXPECT_EQ(control[0].lastChangeTime, 0.0f) << "the press was stamped with time 0";
}

TEST_F(NInputControlTest, BestInputIsTheLatestChangedOfTheFamily)
{
	const NDefinedInput key = NDefinedInput::Button(NDefinedInput::Button_Key, 4);
	const NDefinedInput joystickButton = NDefinedInput::Button(NDefinedInput::Button_Joystick, 0);
	NInputControl control = ControlOf({key, PadA, PadB, joystickButton});
	const struct
	{
		const char* when;
		float timeA, timeB;
		EHighLevelDevice family;
		int expectedSource, expectedCode;
	} cases[] = {
	    {"never used: the first of the family", 0, 0, HLD_GameController, NDefinedInput::Button_Pad, 0},
	    {"the later change", 1, 3, HLD_GameController, NDefinedInput::Button_Pad, 1},
	    {"equal times keep the earlier", 3, 3, HLD_GameController, NDefinedInput::Button_Pad, 0},
	    {"another family", 1, 3, HLD_Joystick, NDefinedInput::Button_Joystick, 0},
	    {"no input of the family: the first", 1, 3, HLD_None, NDefinedInput::Button_Key, 4},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.when);
		// Times are written by hand, so no poll is needed. Only the two pad buttons get one; the
		// joystick button is still chosen for its family with a time of 0.
		control[1].lastChangeTime = c.timeA;
		control[2].lastChangeTime = c.timeB;
		const NDefinedInput best = control.GetBestInput(c.family);
		EXPECT_EQ(best.source, c.expectedSource);
		EXPECT_EQ(best.code, c.expectedCode);
	}
	// An empty control has no first input to fall back on and returns a default one.
	const NDefinedInput none = NInputControl().GetBestInput(HLD_KeyboardMouse);
	EXPECT_EQ(none.kind, 0);
	EXPECT_EQ(none.source, 0);
	EXPECT_EQ(none.code, 0);
	EXPECT_EQ(none.lastChangeTime, 0.0f);
}
