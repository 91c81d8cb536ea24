#pragma once

#include "EHighLevelDevice.h"
#include "NHashedString.h"

struct CompleteInputState;

// One physical input bound to a control: a key, a mouse, joystick or game-controller
// button, or one direction of an axis. Four 32-bit words; the bindings file keeps the
// first three, lastChangeTime lives only while the program runs.
class NDefinedInput
{
public:
	enum Kind
	{
		Kind_Button = 1,
		Kind_Axis = 2,
	};

	// Where a button input comes from.
	enum ButtonSource
	{
		Button_Key = 1,
		Button_Mouse = 2,
		Button_Joystick = 3,
		Button_Pad = 4,
	};

	// Axis numbers. 4..30 are the joystick's axes in rows of six with a slider after
	// each row (see JoystickAxisIndex); the sliders and MouseZ never read anything.
	enum AxisNumber
	{
		Axis_MouseX = 1,
		Axis_MouseY = 2,
		Axis_MouseZ = 3,
		Axis_JoyPosX = 4,
		Axis_JoyPosY = 5,
		Axis_JoyPosRotX = 7,
		Axis_JoyPosRotY = 8,
		Axis_JoyVelX = 11,
		Axis_JoyVelY = 12,
		Axis_JoyVelRotX = 14,
		Axis_JoyVelRotY = 15,
		Axis_JoyAccX = 18,
		Axis_JoyAccY = 19,
		Axis_JoyAccRotX = 21,
		Axis_JoyAccRotY = 22,
		Axis_JoyPOVHatX = 32,
		Axis_JoyPOVHatY = 33,
		Axis_XboxLSX = 34,
		Axis_XboxLSY = 35,
		Axis_XboxRSX = 36,
		Axis_XboxRSY = 37,
		Axis_XboxLT = 38,
		Axis_XboxRT = 39,
	};

	int kind = 0;
	// The button source, or the axis number.
	int source = 0;
	union
	{
		// A button's scancode or button index.
		int code = 0;
		// An axis input's direction, +1 or -1.
		float direction;
	};
	// The clock time at which the input last changed to a non-zero value.
	float lastChangeTime = 0.0f;

	static NDefinedInput Button(int source, int code);
	static NDefinedInput Axis(int number, float direction);
	// Shorthands for default bindings: a key by scancode, a game-controller, joystick or mouse
	// button, an axis pushed toward its positive or negative end.
	static NDefinedInput Key(int scancode) { return Button(Button_Key, scancode); }
	static NDefinedInput Pad(int button) { return Button(Button_Pad, button); }
	static NDefinedInput Joy(int button) { return Button(Button_Joystick, button); }
	static NDefinedInput Mouse(int code) { return Button(Button_Mouse, code); }
	static NDefinedInput Plus(int axis) { return Axis(axis, 1.0f); }
	static NDefinedInput Minus(int axis) { return Axis(axis, -1.0f); }

	// Writes the input's value in the snapshot into value (passed in as 0); raises active
	// when the value is non-zero and fromMouseMotion when a mouse axis saw motion.
	void GetState_Inner(const CompleteInputState& state, float& value, bool& active,
	                    bool& fromMouseMotion) const;
	EHighLevelDevice GetHighLevelDevice() const;
	// Whether a device can have the source: one of the button sources, or an axis number.
	bool HasKnownSource() const;
	// Whether two bindings name one physical input: buttons by source and code, axes by
	// number and the sign of the direction, other kinds by kind alone. The time never counts.
	bool IsSameInput(const NDefinedInput& other) const;

	// The key name of the input's display text; writes its section unless the input
	// names nothing, which gives a "Bad button"/"Bad axis" key.
	NHashedString GetString(NHashedString& section) const;
	// As GetString; raises isGlyph (never lowers it) for joystick and controller inputs.
	void GetDisplayString(NHashedString& section, NHashedString& key, bool& isGlyph) const;

	// The SDL joystick axis index of an axis number, or -1 when it names none.
	static int JoystickAxisIndex(int number);
	// The axis number of an SDL joystick axis index, or 0 for indexes from 24 on.
	static int JoystickAxisNumber(int index);
	// A stick reading shaped to -1..1: 6144 from the centre reads 0, 31744 reads 1.
	static float ShapeStick(int reading);
	// A trigger reading shaped to 0..1: 64 reads 0, 240 reads 1.
	static float ShapeTrigger(int reading);
	// The SDL button mask of a mouse code: 1 middle, 2 left, n >= 3 SDL button n.
	// Codes outside 1..32 name no button.
	static unsigned int MouseButtonMask(int code);

	static NHashedString KeyboardSectionString;
	static NHashedString MouseSectionString;
	static NHashedString JoystickSectionString;
	static NHashedString XboxSectionString;

private:
	bool IsButtonDown(const CompleteInputState& state) const;
	float AxisReading(const CompleteInputState& state, bool& fromMouseMotion) const;
	float PadAxisReading(const CompleteInputState& state) const;
	NHashedString GetAxisString(NHashedString& section) const;
};
