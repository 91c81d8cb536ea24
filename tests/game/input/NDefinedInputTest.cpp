/*
 * Checks how one binding turns the current snapshot into a value, which device family it belongs
 * to and what it is called. The reading tests start the handler, with a virtual device attached
 * first where they need one, then set the raw state and poll, because a binding sees a device's
 * change only once a poll has copied it. Numbers, codes and sources outside the known ranges are
 * expected to read 0. The family and naming tests run without a handler, since their answers
 * depend on the binding alone.
 */
#include <climits>

#include "InputDeviceFixture.h"

using NDefinedInputTest = InputDeviceFixture;

namespace
{
NDefinedInput Axis(int number, float direction)
{
	return NDefinedInput::Axis(number, direction);
}

NDefinedInput Button(int source, int code)
{
	return NDefinedInput::Button(source, code);
}
} // namespace

TEST_F(NDefinedInputTest, ControllerSticksAndTriggersAreShaped)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	// A stick reading loses a dead zone of 6144, is divided by 25600 and stops at 1. So 18944
	// gives 12800 / 25600 = 0.5, 31744 gives exactly 1, and 32767 would give 1.04 but is held at
	// 1. A reading against the binding's direction gives 0, not a negative value. The vertical
	// stick axes are turned over, so a positive SDL reading belongs to direction -1.
	const struct
	{
		int axis, reading, number;
		float direction, value;
	} cases[] = {
	    {SDL_CONTROLLER_AXIS_LEFTX, -32768, NDefinedInput::Axis_XboxLSX, -1, 1.0f},
	    {SDL_CONTROLLER_AXIS_LEFTX, -32768, NDefinedInput::Axis_XboxLSX, 1, 0.0f},
	    {SDL_CONTROLLER_AXIS_LEFTX, 6144, NDefinedInput::Axis_XboxLSX, 1, 0.0f},
	    {SDL_CONTROLLER_AXIS_LEFTX, 18944, NDefinedInput::Axis_XboxLSX, 1, 0.5f},
	    {SDL_CONTROLLER_AXIS_LEFTX, 31744, NDefinedInput::Axis_XboxLSX, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_LEFTX, 32767, NDefinedInput::Axis_XboxLSX, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_LEFTX, -18944, NDefinedInput::Axis_XboxLSX, -1, 0.5f},
	    // Up reads negative on SDL's stick; fully up must not wrap round to fully down.
	    {SDL_CONTROLLER_AXIS_LEFTY, -32768, NDefinedInput::Axis_XboxLSY, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_LEFTY, -32768, NDefinedInput::Axis_XboxLSY, -1, 0.0f},
	    {SDL_CONTROLLER_AXIS_LEFTY, 18944, NDefinedInput::Axis_XboxLSY, -1, 0.5f},
	    {SDL_CONTROLLER_AXIS_RIGHTX, 18944, NDefinedInput::Axis_XboxRSX, 1, 0.5f},
	    {SDL_CONTROLLER_AXIS_RIGHTY, -18944, NDefinedInput::Axis_XboxRSY, 1, 0.5f},
	    {SDL_CONTROLLER_AXIS_RIGHTY, -32768, NDefinedInput::Axis_XboxRSY, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VirtualJoystick::TriggerHalfway, NDefinedInput::Axis_XboxLT, 1,
	     0.5f},
	    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VirtualJoystick::TriggerFull, NDefinedInput::Axis_XboxLT, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, NDefinedInput::Axis_XboxLT, 1, 1.0f},
	    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VirtualJoystick::TriggerRest, NDefinedInput::Axis_XboxLT, 1, 0.0f},
	    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualJoystick::TriggerHalfway, NDefinedInput::Axis_XboxRT, 1,
	     0.5f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message()
		             << "axis " << c.axis << " at " << c.reading << ", direction " << c.direction);
		// SDL numbers the two triggers after the four stick axes, so one comparison tells them
		// apart. They need it because a trigger's resting position is TriggerRest, while a stick
		// rests at 0.
		const bool trigger = c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT;
		pad.SetAxis(c.axis, c.reading);
		Poll();
		EXPECT_EQ(Value(Axis(c.number, c.direction)), c.value);
		// No poll is needed here: the next case's poll picks this up together with its own
		// reading.
		pad.SetAxis(c.axis, trigger ? VirtualJoystick::TriggerRest : 0);
	}
}

TEST_F(NDefinedInputTest, JoystickAxesReadByTheirNumbersAndSlidersReadNothing)
{
	// Axes 0 to 23 get different readings, so a number that looked up the wrong axis would give a
	// wrong value. After the dead zone of 6144, axis 0 reads 1000 / 25600 and axis 23 reads 24000
	// / 25600, still under the limit of 1.
	VirtualJoystick& stick = Attach(VirtualJoystick::Joystick("Stick", 26, 4, 1));
	StartHandler();
	// Axis i reads (i + 1) / 25 once shaped.
	for (int axis = 0; axis < 26; ++axis)
		stick.SetAxis(axis, 6144 + 1000 * (axis + 1));
	Poll();
	const struct
	{
		// These are the first and last numbers of four runs of six axes. The numbers between the
		// runs, 10, 17 and 24, are sliders and take no device axis, so number = axis + 4 + axis /
		// 6 in whole numbers: axis 5 is 9, axis 6 is 11 and axis 23 is 30.
		int number, axis;
	} numbered[] = {
	    {4, 0}, {9, 5}, {11, 6}, {16, 11}, {18, 12}, {23, 17}, {25, 18}, {30, 23},
	};
	for (const auto& c : numbered)
	{
		EXPECT_EQ(Value(Axis(c.number, 1)), (float)(1000 * (c.axis + 1)) / 25600.0f) << "number " << c.number;
		EXPECT_EQ(Value(Axis(c.number, -1)), 0.0f) << "number " << c.number;
	}
	// Numbers near INT_MIN come from a damaged bindings file read before its inputs were checked.
	for (int number : {3, 10, 17, 24, 31, 0, 40, -4, INT_MIN, INT_MIN + 1, INT_MAX})
	{
		// Both directions are asked, since a stray negative reading would show only through -1.
		EXPECT_EQ(Value(Axis(number, 1)), 0.0f) << "number " << number;
		EXPECT_EQ(Value(Axis(number, -1)), 0.0f) << "number " << number;
	}
	EXPECT_EQ(Value(Axis(NDefinedInput::Axis_XboxLSX, 1)), 0.0f)
	    << "controller inputs read nothing from a joystick";
}

TEST_F(NDefinedInputTest, TheFirstHatReadsThroughTheDirectionTable)
{
	VirtualJoystick& stick = Attach(VirtualJoystick::Joystick("Stick", 2, 4, 2));
	StartHandler();
	const struct
	{
		// One hat setting feeds four bindings: X with direction 1 is right and -1 is left, Y with
		// 1 is up and -1 is down. A diagonal gives 0.707107 on both axes, the square root of one
		// half, so its length stays 1. Opposite bits together, as in up with down, point nowhere.
		int bits;
		float right, left, up, down;
	} cases[] = {
	    {SDL_HAT_LEFTDOWN, 0.0f, 0.707107f, 0.0f, 0.707107f},
	    {SDL_HAT_RIGHTUP, 0.707107f, 0.0f, 0.707107f, 0.0f},
	    {SDL_HAT_UP, 0.0f, 0.0f, 1.0f, 0.0f},
	    {SDL_HAT_LEFT, 0.0f, 1.0f, 0.0f, 0.0f},
	    {SDL_HAT_UP | SDL_HAT_DOWN, 0.0f, 0.0f, 0.0f, 0.0f},
	    // Bit sets past the table point nowhere.
	    {0x1F, 0.0f, 0.0f, 0.0f, 0.0f},
	    {0xFF, 0.0f, 0.0f, 0.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.bits);
		stick.SetHat(0, c.bits);
		Poll();
		EXPECT_EQ(Value(Axis(NDefinedInput::Axis_JoyPOVHatX, 1)), c.right);
		EXPECT_EQ(Value(Axis(NDefinedInput::Axis_JoyPOVHatX, -1)), c.left);
		EXPECT_EQ(Value(Axis(NDefinedInput::Axis_JoyPOVHatY, 1)), c.up);
		EXPECT_EQ(Value(Axis(NDefinedInput::Axis_JoyPOVHatY, -1)), c.down);
	}
	// The first hat has to be centred here, or its last setting could hide what the second one
	// does.
	stick.SetHat(0, SDL_HAT_CENTERED);
	stick.SetHat(1, SDL_HAT_UP);
	Poll();
	EXPECT_EQ(Value(Axis(NDefinedInput::Axis_JoyPOVHatY, 1)), 0.0f) << "only the first hat is read";
}

TEST_F(NDefinedInputTest, ButtonsReadOnlyFromTheirOwnDeviceAndInRange)
{
	const struct
	{
		bool controller;
		int source;
	} devicesAndSources[] = {
	    {false, NDefinedInput::Button_Joystick},
	    {true, NDefinedInput::Button_Pad},
	};
	for (const auto& d : devicesAndSources)
	{
		SCOPED_TRACE(d.controller ? "controller" : "joystick");
		// Both devices have 15 buttons, so button 14 is the last one and code 15 the first past
		// the end, whichever device is attached.
		VirtualJoystick& device = Attach(d.controller ? VirtualJoystick::Controller("Pad")
		                                              : VirtualJoystick::Joystick("Stick", 2, 15, 1));
		StartHandler();
		device.SetButton(2, true);
		device.SetButton(14, true);
		Poll();
		// Button 2 is down on the attached device, so asking the other source for code 2 would
		// read 1 if the two families shared a list.
		const int other = d.source == NDefinedInput::Button_Pad ? NDefinedInput::Button_Joystick
		                                                        : NDefinedInput::Button_Pad;
		EXPECT_EQ(Value(Button(d.source, 2)), 1.0f);
		EXPECT_EQ(Value(Button(d.source, 14)), 1.0f);
		EXPECT_EQ(Value(Button(d.source, 3)), 0.0f);
		EXPECT_EQ(Value(Button(other, 2)), 0.0f) << "the other device family reads nothing";
		for (int code : {-1, 15, INT_MIN, INT_MAX})
			EXPECT_EQ(Value(Button(d.source, code)), 0.0f) << "code " << code;
		for (int source : {0, 5, -1})
			EXPECT_EQ(Value(Button(source, 2)), 0.0f) << "source " << source;
		EXPECT_EQ(Value(NDefinedInput()), 0.0f) << "kind 0 reads nothing";
		// The handler goes first because it holds the device open. Dropping both leaves the next
		// pass to list and open its device as number 0.
		NInputHandler::DestroyInstance();
		devices.clear();
	}
}

TEST_F(NDefinedInputTest, KeyCodesOutsideTheKeyboardReadNothing)
{
	// Codes -1 and 256 lie just outside the keys on either side, and the two extreme integers
	// would show a range check that overflows.
	StartHandler();
	// The bytes beside the keys are set, as a text consumer sets the repeat slot.
	input->current.repeatKey = 255;
	for (int code : {-1, 256, 257, INT_MIN, INT_MAX})
		EXPECT_EQ(Value(Button(NDefinedInput::Button_Key, code)), 0.0f) << "code " << code;
}

TEST(NDefinedInputFamilyTest, EveryInputBelongsToTheFamilyOfItsDevice)
{
	// Source 5 and axis numbers 0 and 40 belong to no device, and neither does a default input,
	// whose kind is 0. They have to give HLD_None instead of falling into a neighbouring family.
	const struct
	{
		NDefinedInput input;
		EHighLevelDevice family;
	} cases[] = {
	    {NDefinedInput::Button(NDefinedInput::Button_Key, 41), HLD_KeyboardMouse},
	    {NDefinedInput::Button(NDefinedInput::Button_Mouse, 2), HLD_KeyboardMouse},
	    {NDefinedInput::Button(NDefinedInput::Button_Joystick, 0), HLD_Joystick},
	    {NDefinedInput::Button(NDefinedInput::Button_Pad, 0), HLD_GameController},
	    {NDefinedInput::Button(5, 0), HLD_None},
	    {NDefinedInput::Axis(NDefinedInput::Axis_MouseX, 1), HLD_KeyboardMouse},
	    {NDefinedInput::Axis(NDefinedInput::Axis_MouseZ, -1), HLD_KeyboardMouse},
	    {NDefinedInput::Axis(NDefinedInput::Axis_JoyPosX, 1), HLD_Joystick},
	    {NDefinedInput::Axis(NDefinedInput::Axis_JoyPOVHatY, 1), HLD_Joystick},
	    {NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 1), HLD_GameController},
	    {NDefinedInput::Axis(NDefinedInput::Axis_XboxRT, 1), HLD_GameController},
	    {NDefinedInput::Axis(0, 1), HLD_None},
	    {NDefinedInput::Axis(40, 1), HLD_None},
	    {NDefinedInput(), HLD_None},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.input.GetHighLevelDevice(), c.family)
		    << "kind " << c.input.kind << " source " << c.input.source;
}

TEST(NDefinedInputNamingTest, InputsAreNamedBySectionAndKey)
{
	// A marker for the section argument: GetString writes the section only for an input it knows,
	// so a bad source or axis number must leave this text in place.
	const NHashedString untouched("Untouched");
	const struct
	{
		// A name exists even where a reading does not: axis 17 is a slider that reads 0 but is
		// still called JoyVelSlider. Direction 0 is written as (+), and an input of kind 0 is
		// named as an axis, giving "Bad axis 0".
		NDefinedInput input;
		const char* section;
		const char* key;
		bool glyph;
	} cases[] = {
	    {NDefinedInput::Button(NDefinedInput::Button_Key, 41), "Keyboard", "QELT_Key41", false},
	    {NDefinedInput::Button(NDefinedInput::Button_Mouse, 2), "Mouse", "QELT_MB2", false},
	    {NDefinedInput::Button(NDefinedInput::Button_Joystick, 3), "Joystick", "JB3", true},
	    {NDefinedInput::Button(NDefinedInput::Button_Pad, 14), "Xbox", "QELT_XB14", true},
	    {NDefinedInput::Button(NDefinedInput::Button_Key, INT_MIN), "Keyboard", "QELT_Key-2147483648", false},
	    {NDefinedInput::Button(7, 1), "Untouched", "Bad button 7", false},
	    {NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, -1), "Xbox", "XboxLSX(-)", true},
	    {NDefinedInput::Axis(NDefinedInput::Axis_XboxRT, 1), "Xbox", "XboxRT(+)", true},
	    {NDefinedInput::Axis(NDefinedInput::Axis_MouseX, 1), "Mouse", "MouseX(+)", false},
	    {NDefinedInput::Axis(NDefinedInput::Axis_MouseZ, -1), "Mouse", "MouseZ(-)", false},
	    {NDefinedInput::Axis(4, 1), "Joystick", "JoyPosX(+)", true},
	    {NDefinedInput::Axis(17, -1), "Joystick", "JoyVelSlider(-)", true},
	    {NDefinedInput::Axis(30, -1), "Joystick", "JoyForceRotZ(-)", true},
	    {NDefinedInput::Axis(NDefinedInput::Axis_JoyPOVHatY, 0), "Joystick", "JoyPOVHatY(+)", true},
	    {NDefinedInput::Axis(40, 1), "Untouched", "Bad axis 40", false},
	    {NDefinedInput(), "Untouched", "Bad axis 0", false},
	};
	for (const auto& c : cases)
	{
		NHashedString section = untouched;
		EXPECT_STREQ(c.input.GetString(section).getString(), c.key);
		EXPECT_STREQ(section.getString(), c.section) << c.key;
		// GetDisplayString may raise the glyph flag but never clears it, so a caller can gather
		// the flag over several inputs. Starting from true shows this: a keyboard key leaves it
		// true, and from false it stays false.
		for (bool glyphBefore : {false, true})
		{
			NHashedString displaySection = untouched;
			NHashedString key;
			bool glyph = glyphBefore;
			c.input.GetDisplayString(displaySection, key, glyph);
			EXPECT_STREQ(key.getString(), c.key);
			EXPECT_EQ(displaySection, section) << c.key;
			EXPECT_EQ(glyph, c.glyph || glyphBefore) << c.key << " after " << glyphBefore;
		}
	}
	EXPECT_STREQ(NDefinedInput::KeyboardSectionString.getString(), "Keyboard");
	EXPECT_STREQ(NDefinedInput::XboxSectionString.getString(), "Xbox");
}
