/*
 * Drives virtual devices through polls and checks which single input GetAnyChangedInput names as
 * newly begun. A table case sets readings and calls ExpectReport, which polls and compares. Most
 * tests then put the readings back and poll again, because recognition goes by the change between
 * polls and an input left held would not report in the next case. The resting-stick test leaves
 * its readings in place on purpose.
 */
#include <utility>
#include <vector>

#include "InputDeviceFixture.h"

namespace
{
// What recognition reported, or kind 0 for nothing.
struct Reported
{
	int kind, source;
	float direction;
	int code;
};

// Only the zero kind matters here, since ExpectReport compares no other field when nothing is
// expected.
const Reported Nothing = {0, 0, 0.0f, 0};

// The axis number travels in source, and code stays unused.
Reported AxisReport(int number, float direction)
{
	return {NDefinedInput::Kind_Axis, number, direction, 0};
}

Reported ButtonReport(int source, int code)
{
	return {NDefinedInput::Kind_Button, source, 0.0f, code};
}
} // namespace

class GetAnyChangedInputTest : public InputDeviceFixture
{
protected:
	// Recognition after a poll. When nothing began, the input handed in must come back as it was.
	void ExpectReport(const Reported& expected)
	{
		Poll();
		// These marker values show whether the call wrote to its argument: 99 must survive when
		// nothing is found, and the 5.0 must become 0 when something is.
		NDefinedInput out = NDefinedInput::Button(99, 99);
		out.lastChangeTime = 5.0f;
		const bool found = input->GetAnyChangedInput(out);
		EXPECT_EQ(found, expected.kind != 0);
		if (!found)
		{
			EXPECT_EQ(out.kind, NDefinedInput::Kind_Button);
			EXPECT_EQ(out.code, 99);
			return;
		}
		EXPECT_EQ(out.kind, expected.kind);
		EXPECT_EQ(out.source, expected.source);
		// An axis is told apart by its direction and a button by its code, so just the field that
		// applies is compared.
		if (expected.kind == NDefinedInput::Kind_Axis)
			EXPECT_EQ(out.direction, expected.direction);
		else
			EXPECT_EQ(out.code, expected.code);
		EXPECT_EQ(out.lastChangeTime, 0.0f);
	}
};

TEST_F(GetAnyChangedInputTest, ControllerSticksAndTriggersReportWhenTheyCrossTheirThresholds)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	const struct
	{
		// Half travel itself is not enough: 16384 of 32768 reports nothing, while 20000 does.
		// SDL's stick y grows downwards and the report's grows upwards, so -20000 on a y axis
		// gives direction 1.
		int axis, reading;
		Reported reported;
	} cases[] = {
	    {SDL_CONTROLLER_AXIS_LEFTX, 20000, AxisReport(NDefinedInput::Axis_XboxLSX, 1)},
	    {SDL_CONTROLLER_AXIS_LEFTX, -20000, AxisReport(NDefinedInput::Axis_XboxLSX, -1)},
	    {SDL_CONTROLLER_AXIS_LEFTX, 16384, Nothing},
	    {SDL_CONTROLLER_AXIS_LEFTY, -20000, AxisReport(NDefinedInput::Axis_XboxLSY, 1)},
	    {SDL_CONTROLLER_AXIS_LEFTY, 20000, AxisReport(NDefinedInput::Axis_XboxLSY, -1)},
	    {SDL_CONTROLLER_AXIS_RIGHTX, -20000, AxisReport(NDefinedInput::Axis_XboxRSX, -1)},
	    {SDL_CONTROLLER_AXIS_RIGHTY, -32768, AxisReport(NDefinedInput::Axis_XboxRSY, 1)},
	    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VirtualJoystick::TriggerHalfway,
	     AxisReport(NDefinedInput::Axis_XboxLT, 1)},
	    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualJoystick::TriggerFull,
	     AxisReport(NDefinedInput::Axis_XboxRT, 1)},
	    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualJoystick::TriggerRest, Nothing},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.reading);
		pad.SetAxis(c.axis, c.reading);
		ExpectReport(c.reported);
		// Triggers come after the sticks in SDL's axis order and rest at their own reading, not at
		// 0. The poll then records the rest position, so the next case starts from inside the
		// threshold.
		pad.SetAxis(c.axis, c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? VirtualJoystick::TriggerRest : 0);
		Poll();
	}
}

TEST_F(GetAnyChangedInputTest, AStickRestingBeyondHalfTravelReportsOnlyWhenItCrossesAgain)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	const struct
	{
		// The frames run in order with no reset, and each is judged against the one before. The
		// stick must be seen inside the threshold, as at 10000, before 20000 can report again.
		int reading;
		Reported reported;
	} frames[] = {
	    {20000, AxisReport(NDefinedInput::Axis_XboxLSX, 1)},
	    {20000, Nothing},
	    {30000, Nothing},
	    // Flung across in one frame, it never was inside.
	    {-30000, Nothing},
	    {10000, Nothing},
	    {20000, AxisReport(NDefinedInput::Axis_XboxLSX, 1)},
	};
	for (const auto& f : frames)
	{
		SCOPED_TRACE(f.reading);
		pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, f.reading);
		ExpectReport(f.reported);
	}
}

TEST_F(GetAnyChangedInputTest, OfControllerInputsBegunTogetherTheScanOrderPicksOne)
{
	VirtualJoystick& pad = Attach(VirtualJoystick::Controller("Pad"));
	StartHandler();
	const struct
	{
		const char* what;
		std::vector<std::pair<int, int>> axes;
		std::vector<int> buttons;
		// Everything in a case begins in the same poll, and just one input may be reported. Table
		// order does not decide it: X is button 2 and wins over the d-pad's right, button 14,
		// though it is listed second.
		Reported reported;
	} cases[] = {
	    {"a trigger before a stick",
	     {{SDL_CONTROLLER_AXIS_LEFTX, 20000},
	      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualJoystick::TriggerFull}},
	     {},
	     AxisReport(NDefinedInput::Axis_XboxRT, 1)},
	    {"the left stick before the right",
	     {{SDL_CONTROLLER_AXIS_RIGHTX, 20000}, {SDL_CONTROLLER_AXIS_LEFTY, 20000}},
	     {},
	     AxisReport(NDefinedInput::Axis_XboxLSY, -1)},
	    {"a stick before a button",
	     {{SDL_CONTROLLER_AXIS_RIGHTY, 20000}},
	     {SDL_CONTROLLER_BUTTON_A},
	     AxisReport(NDefinedInput::Axis_XboxRSY, -1)},
	    {"the lower button",
	     {},
	     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_X},
	     ButtonReport(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_X)},
	    {"the last button",
	     {},
	     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
	     ButtonReport(NDefinedInput::Button_Pad, 14)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const auto& [axis, reading] : c.axes)
			pad.SetAxis(axis, reading);
		for (int button : c.buttons)
			pad.SetButton(button, true);
		ExpectReport(c.reported);
		// With everything still held, a second poll must stay silent: the inputs that lost are
		// dropped, not reported a frame later.
		ExpectReport(Nothing);
		for (const auto& [axis, reading] : c.axes)
			pad.SetAxis(axis, axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? VirtualJoystick::TriggerRest : 0);
		for (int button : c.buttons)
			pad.SetButton(button, false);
		Poll();
	}
}

TEST_F(GetAnyChangedInputTest, PlainJoystickAxesHatsAndButtonsReport)
{
	VirtualJoystick& stick = Attach(VirtualJoystick::Joystick("Stick", 26, 4, 2));
	StartHandler();
	const struct
	{
		const char* what;
		// An index of -1 leaves that kind of input alone. Axis numbers are not a fixed offset from
		// SDL's index: 0 reports as 4, 6 as 11 and 23 as 30.
		int axis, reading, hat, hatBits, button;
		Reported reported;
	} cases[] = {
	    {"axis 6", 6, 20000, -1, 0, -1, AxisReport(11, 1)},
	    {"axis 23", 23, -20000, -1, 0, -1, AxisReport(30, -1)},
	    {"axis 24 has no number", 24, 20000, -1, 0, -1, Nothing},
	    {"hat left", -1, 0, 0, SDL_HAT_LEFT, -1, AxisReport(NDefinedInput::Axis_JoyPOVHatX, -1)},
	    {"hat up", -1, 0, 0, SDL_HAT_UP, -1, AxisReport(NDefinedInput::Axis_JoyPOVHatY, 1)},
	    {"hat right-down: x first", -1, 0, 0, SDL_HAT_RIGHTDOWN, -1,
	     AxisReport(NDefinedInput::Axis_JoyPOVHatX, 1)},
	    {"the second hat", -1, 0, 1, SDL_HAT_UP, -1, Nothing},
	    {"a bit set past the table", -1, 0, 0, 0x1F, -1, Nothing},
	    {"button 3", -1, 0, -1, 0, 3, ButtonReport(NDefinedInput::Button_Joystick, 3)},
	    {"an axis before a button", 0, 20000, -1, 0, 1, AxisReport(4, 1)},
	    {"a hat before a button", -1, 0, 0, SDL_HAT_DOWN, 1, AxisReport(NDefinedInput::Axis_JoyPOVHatY, -1)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		if (c.axis >= 0)
			stick.SetAxis(c.axis, c.reading);
		if (c.hat >= 0)
			stick.SetHat(c.hat, c.hatBits);
		if (c.button >= 0)
			stick.SetButton(c.button, true);
		// One poll sees all of the case's changes together, which is what the cases with both an
		// axis or hat and a button rely on.
		ExpectReport(c.reported);
		if (c.axis >= 0)
			stick.SetAxis(c.axis, 0);
		if (c.hat >= 0)
			stick.SetHat(c.hat, SDL_HAT_CENTERED);
		if (c.button >= 0)
			stick.SetButton(c.button, false);
		Poll();
	}
	// The hat's two directions begin separately. Moving from left to left-up keeps x at -1, so y
	// is the one that reports, although x comes first when both begin at once.
	stick.SetHat(0, SDL_HAT_LEFT);
	ExpectReport(AxisReport(NDefinedInput::Axis_JoyPOVHatX, -1));
	// x was already pressed.
	stick.SetHat(0, SDL_HAT_LEFTUP);
	ExpectReport(AxisReport(NDefinedInput::Axis_JoyPOVHatY, 1));
	ExpectReport(Nothing);
}
