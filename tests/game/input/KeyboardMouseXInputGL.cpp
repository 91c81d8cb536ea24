/*
 * Drives the input handler with key presses, button clicks and pointer moves sent through a test
 * window, and checks what it reads from them. A test starts the handler, sends events through x,
 * calls Poll to take a new snapshot, then looks at the current and previous snapshots, at a
 * binding's value or at the input recognised as new. Events sent between two polls land in the
 * same frame. Tests that loop over cases undo their events and poll again, so that a case starts
 * from rest.
 */
#include <X11/keysym.h>

#include <climits>
#include <memory>

#include "InputDeviceFixture.h"
#include "NInputControl.h"
#include "XInputWindow.h"

// Real key, button and motion events from the test command's X server, sent with XTest
// into a focused window. The X server's focus and pointer are shared by every test that
// shows a window, so these suites hold the "xinput" lock.
class KeyboardMouseXInputGL : public InputDeviceFixture
{
protected:
	void SetUp() override
	{
		InputDeviceFixture::SetUp();
		// SDL takes its keyboard and mouse events through the video subsystem, so this has to
		// succeed before the window opens; a failed ASSERT ends SetUp here.
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		x = std::make_unique<XInputWindow>();
		ASSERT_TRUE(x->Open());
	}

	void TearDown() override
	{
		x.reset();
		InputDeviceFixture::TearDown();
	}

	// The input's value in the current snapshot, with the mouse-motion flag it raises.
	static float ValueAndMotion(const NDefinedInput& input, bool& fromMouseMotion)
	{
		float value = 0.0f;
		bool active = false;
		// Cleared first so that a true left from an earlier call cannot pass for this call's
		// answer. The active flag is read and dropped.
		fromMouseMotion = false;
		input.GetState_Inner(NInputHandler::GetInstance()->current, value, active, fromMouseMotion);
		return value;
	}

	bool Recognised(NDefinedInput& out) { return input->GetAnyChangedInput(out); }

	std::unique_ptr<XInputWindow> x;
};

namespace
{
// The key's place in the keys arrays and the number in its QELT_Key41 name. The events themselves
// are sent by keysym, not by this number.
const int EscapeScancode = 41;
const NDefinedInput Escape = NDefinedInput::Button(NDefinedInput::Button_Key, EscapeScancode);
} // namespace

TEST_F(KeyboardMouseXInputGL, AKeyIsPressedInOneFrameAndHeldInTheNext)
{
	StartHandler();
	x->PressKey(XK_Escape);
	Poll();
	EXPECT_NE(input->current.keys[EscapeScancode], 0);
	EXPECT_EQ(input->previous.keys[EscapeScancode], 0);
	EXPECT_EQ(Value(Escape), 1.0f);
	// Nothing is sent before this poll, so the key stays down and now shows in both snapshots.
	Poll();
	EXPECT_NE(input->current.keys[EscapeScancode], 0);
	EXPECT_NE(input->previous.keys[EscapeScancode], 0);
	x->ReleaseKey(XK_Escape);
	Poll();
	EXPECT_EQ(input->current.keys[EscapeScancode], 0);
	EXPECT_NE(input->previous.keys[EscapeScancode], 0);
	EXPECT_EQ(Value(Escape), 0.0f);
}

TEST_F(KeyboardMouseXInputGL, AKeyHeldThroughStartUpIsNotNewInTheFirstFrame)
{
	// The press has to come before StartHandler: the start-up polls then see the key already down,
	// and the first real frame finds it in the previous snapshot too.
	x->PressKey(XK_space);
	StartHandler();
	Poll();
	NDefinedInput out;
	EXPECT_FALSE(Recognised(out));
	EXPECT_NE(input->previous.keys[SDL_SCANCODE_SPACE], 0);
}

TEST_F(KeyboardMouseXInputGL, MouseMotionReadsInPixelsPerSecondScaled)
{
	StartHandler();
	// The expected value is pixels / seconds * scale, taken along direction and not below 0. So 12
	// / (1/64) * 1 = 768; -12 / (1/64) * 0.5 = -384, which direction -1 reads as 384; and 8 /
	// (1/32) * 2 = 512. The times are powers of two, so the results can be compared exactly.
	const struct
	{
		int dx, dy;
		float seconds, scale;
		int number;
		float direction, value;
		bool fromMotion;
	} cases[] = {
	    {12, 0, 1.0f / 64, 1.0f, NDefinedInput::Axis_MouseX, 1, 768.0f, true},
	    // Motion the other way reads 0 but still counts as mouse motion.
	    {12, 0, 1.0f / 64, 1.0f, NDefinedInput::Axis_MouseX, -1, 0.0f, true},
	    {-12, 0, 1.0f / 64, 0.5f, NDefinedInput::Axis_MouseX, -1, 384.0f, true},
	    {0, 8, 1.0f / 32, 2.0f, NDefinedInput::Axis_MouseY, 1, 512.0f, true},
	    {0, 8, 1.0f / 32, 1.0f, NDefinedInput::Axis_MouseX, 1, 0.0f, false},
	    // The start-up polls take no time: no speed, no motion.
	    {12, 0, 0.0f, 1.0f, NDefinedInput::Axis_MouseX, 1, 0.0f, false},
	    {12, 8, 1.0f / 64, 1.0f, NDefinedInput::Axis_MouseZ, 1, 0.0f, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "motion " << c.dx << "," << c.dy << " axis " << c.number
		                                << " direction " << c.direction);
		input->mouseScale = c.scale;
		x->MoveBy(c.dx, c.dy);
		Poll(c.seconds);
		// The snapshot keeps raw pixels. Scale and time affect just the axis value, so a frame of
		// no length still shows its motion here.
		EXPECT_EQ(input->current.mouseDX, c.dx);
		EXPECT_EQ(input->current.mouseDY, c.dy);
		bool fromMotion = false;
		EXPECT_EQ(ValueAndMotion(NDefinedInput::Axis(c.number, c.direction), fromMotion), c.value);
		EXPECT_EQ(fromMotion, c.fromMotion);
		// Moving back and polling keeps the return trip out of the next case's motion.
		x->MoveBy(-c.dx, -c.dy);
		Poll();
	}
}

TEST_F(KeyboardMouseXInputGL, MouseCodesNameTheButtonsTheyAreBoundTo)
{
	StartHandler();
	const struct
	{
		// X numbers the buttons 1 left, 2 middle and 3 right and uses 4 to 7 for the wheel, so
		// back and forward are 8 and 9. The codes follow another order: left is 2 and middle is 1.
		const char* button;
		unsigned int xButton;
		int code;
	} cases[] = {
	    {"left", 1, 2}, {"middle", 2, 1}, {"right", 3, 3}, {"back", 8, 4}, {"forward", 9, 5},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.button);
		x->PressButton(c.xButton);
		Poll();
		for (int code = 1; code <= 5; ++code)
			EXPECT_EQ(Value(NDefinedInput::Button(NDefinedInput::Button_Mouse, code)),
			          code == c.code ? 1.0f : 0.0f)
			    << "code " << code;
		NDefinedInput out;
		ASSERT_TRUE(Recognised(out));
		EXPECT_EQ(out.kind, NDefinedInput::Kind_Button);
		EXPECT_EQ(out.source, NDefinedInput::Button_Mouse);
		EXPECT_EQ(out.code, c.code);
		x->ReleaseButton(c.xButton);
		Poll();
	}
}

TEST_F(KeyboardMouseXInputGL, MouseCodesOutsideOneToThirtyTwoReadNothing)
{
	StartHandler();
	for (unsigned int button : {1u, 2u, 3u, 8u, 9u})
		x->PressButton(button);
	Poll();
	// The five buttons fill the five low bits. With these set, a code that wrapped round, such as
	// 33 falling on the bit of code 1, would read 1 and fail below.
	ASSERT_EQ(input->current.mouseButtons, 0x1Fu);
	for (int code : {0, -1, 33, 64, INT_MIN})
		EXPECT_EQ(Value(NDefinedInput::Button(NDefinedInput::Button_Mouse, code)), 0.0f) << "code " << code;
}

TEST_F(KeyboardMouseXInputGL, RecognitionReportsWhatBeganThisFrame)
{
	StartHandler();
	NDefinedInput out;
	x->PressKey(XK_Escape);
	Poll();
	ASSERT_TRUE(Recognised(out));
	EXPECT_EQ(out.kind, NDefinedInput::Kind_Button);
	EXPECT_EQ(out.source, NDefinedInput::Button_Key);
	EXPECT_EQ(out.code, EscapeScancode);
	NHashedString section;
	EXPECT_STREQ(out.GetString(section).getString(), "QELT_Key41");
	EXPECT_STREQ(section.getString(), "Keyboard");
	Poll();
	EXPECT_FALSE(Recognised(out)) << "held, not begun";
	x->ReleaseKey(XK_Escape);
	Poll();
	EXPECT_FALSE(Recognised(out)) << "a release begins nothing";
	x->PressKey(XK_Escape);
	Poll();
	EXPECT_TRUE(Recognised(out)) << "pressed again";
}

TEST_F(KeyboardMouseXInputGL, OnlyHorizontalMotionOverTenPixelsIsRecognised)
{
	StartHandler();
	const struct
	{
		// The limit is strict: 11 pixels either way is recognised and 10 is not, while 40 pixels
		// of vertical motion give nothing. The direction is compared only where recognised is
		// true.
		int dx, dy;
		bool recognised;
		float direction;
	} cases[] = {
	    {11, 0, true, 1}, {-11, 0, true, -1}, {10, 0, false, 0}, {-10, 0, false, 0}, {0, 40, false, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "motion " << c.dx << "," << c.dy);
		x->MoveBy(c.dx, c.dy);
		Poll();
		NDefinedInput out;
		ASSERT_EQ(Recognised(out), c.recognised);
		if (c.recognised)
		{
			EXPECT_EQ(out.kind, NDefinedInput::Kind_Axis);
			EXPECT_EQ(out.source, NDefinedInput::Axis_MouseX);
			EXPECT_EQ(out.direction, c.direction);
		}
		x->MoveBy(-c.dx, -c.dy);
		Poll();
	}
}

TEST_F(KeyboardMouseXInputGL, AStickOutranksAKeyAndAKeyOutranksAControllerButton)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	NDefinedInput out;
	// Stick and key begin in the same frame, so rank alone decides which is reported. Both are let
	// go and polled before the second contest, which would otherwise find the key held instead of
	// begun.
	pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
	x->PressKey(XK_Escape);
	Poll();
	ASSERT_TRUE(Recognised(out));
	EXPECT_EQ(out.source, NDefinedInput::Axis_XboxLSX);
	x->ReleaseKey(XK_Escape);
	pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
	Poll();
	pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
	x->PressKey(XK_Escape);
	Poll();
	ASSERT_TRUE(Recognised(out));
	EXPECT_EQ(out.source, NDefinedInput::Button_Key);
	EXPECT_EQ(out.code, EscapeScancode);
}

TEST_F(KeyboardMouseXInputGL, TheLastInputThatChangedInListOrderNamesTheDevice)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	const NDefinedInput padA = NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_A);
	const struct
	{
		NDefinedInput first, second;
		EHighLevelDevice device;
	} cases[] = {{Escape, padA, HLD_GameController}, {padA, Escape, HLD_KeyboardMouse}};
	for (const auto& c : cases)
	{
		NInputControl control;
		control.push(c.first);
		control.push(c.second);
		pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
		x->PressKey(XK_Escape);
		Poll();
		bool active = false;
		bool fromMouseMotion = false;
		EHighLevelDevice device = HLD_None;
		// Both inputs read 1, so the sum is 2; the 2.0f passed in is the time of the read. An
		// input that changed writes its family to device, and the later one in the list overwrites
		// the earlier.
		EXPECT_EQ(control.GetState(false, active, fromMouseMotion, device, 2.0f), 2.0f);
		EXPECT_EQ(device, c.device);
		EXPECT_EQ(control[0].lastChangeTime, 2.0f);
		EXPECT_EQ(control[1].lastChangeTime, 2.0f);
		// Held in the next frame: nothing changes the device.
		Poll();
		device = HLD_None;
		control.GetState(false, active, fromMouseMotion, device, 3.0f);
		EXPECT_EQ(device, HLD_None);
		EXPECT_EQ(control[0].lastChangeTime, 2.0f);
		pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
		x->ReleaseKey(XK_Escape);
		Poll();
	}
}
