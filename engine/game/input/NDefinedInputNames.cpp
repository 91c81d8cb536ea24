/*
 * Builds the section and key under which an input's display text is looked up. GetString names
 * buttons itself and hands every other kind to GetAxisString; GetDisplayString adds whether the
 * input belongs to a joystick or controller. An input that names nothing gets a "Bad" key and
 * leaves the caller's section unchanged.
 */
#include "NDefinedInput.h"

#include <cstdio>

NHashedString NDefinedInput::KeyboardSectionString("Keyboard");
NHashedString NDefinedInput::MouseSectionString("Mouse");
NHashedString NDefinedInput::JoystickSectionString("Joystick");
NHashedString NDefinedInput::XboxSectionString("Xbox");

namespace
{
// Key names are at most 63 characters.
const int KeyNameSize = 64;

// The program's own names of the axis numbers 1..39.
const char* const AxisNames[NDefinedInput::Axis_XboxRT + 1] = {
    nullptr,        "MouseX",       "MouseY",       "MouseZ",         "JoyPosX",    "JoyPosY",    "JoyPosZ",
    "JoyPosRotX",   "JoyPosRotY",   "JoyPosRotZ",   "JoyPosSlider",   "JoyVelX",    "JoyVelY",    "JoyVelZ",
    "JoyVelRotX",   "JoyVelRotY",   "JoyVelRotZ",   "JoyVelSlider",   "JoyAccX",    "JoyAccY",    "JoyAccZ",
    "JoyAccRotX",   "JoyAccRotY",   "JoyAccRotZ",   "JoyAccSlider",   "JoyForceX",  "JoyForceY",  "JoyForceZ",
    "JoyForceRotX", "JoyForceRotY", "JoyForceRotZ", "JoyForceSlider", "JoyPOVHatX", "JoyPOVHatY", "XboxLSX",
    "XboxLSY",      "XboxRSX",      "XboxRSY",      "XboxLT",         "XboxRT",
};

// Interns a key name formatted with one number.
NHashedString NumberedKey(const char* format, int number)
{
	char key[KeyNameSize];
	// snprintf cuts a longer name off and still ends it with a zero.
	snprintf(key, sizeof(key), format, number);
	return NHashedString(key);
}
} // namespace

NHashedString NDefinedInput::GetString(NHashedString& section) const
{
	if (kind != Kind_Button)
	{
		// An input with no kind set also lands here, and with source 0 becomes "Bad axis 0".
		return GetAxisString(section);
	}
	switch (source)
	{
	case Button_Key:
		section = KeyboardSectionString;
		return NumberedKey("QELT_Key%d", code);
	case Button_Mouse:
		section = MouseSectionString;
		return NumberedKey("QELT_MB%d", code);
	case Button_Joystick:
		section = JoystickSectionString;
		return NumberedKey("JB%d", code);
	case Button_Pad:
		section = XboxSectionString;
		return NumberedKey("QELT_XB%d", code);
	default:
		return NumberedKey("Bad button %d", source);
	}
}

NHashedString NDefinedInput::GetAxisString(NHashedString& section) const
{
	// This check guards the table lookup below: it shuts out the null entry 0 and anything past
	// the last name.
	if (source < Axis_MouseX || source > Axis_XboxRT)
	{
		return NumberedKey("Bad axis %d", source);
	}
	if (source <= Axis_MouseZ)
	{
		section = MouseSectionString;
	}
	else
	{
		section = source < Axis_XboxLSX ? JoystickSectionString : XboxSectionString;
	}
	char key[KeyNameSize];
	// Axis 35 with direction -1 gives "XboxLSY(-)"; a direction of 0 counts as positive.
	snprintf(key, sizeof(key), "%s%s", AxisNames[source], direction >= 0.0f ? "(+)" : "(-)");
	return NHashedString(key);
}

void NDefinedInput::GetDisplayString(NHashedString& section, NHashedString& key, bool& isGlyph) const
{
	key = GetString(section);
	const EHighLevelDevice device = GetHighLevelDevice();
	// A bad source has no device, so its key is not marked as a glyph.
	isGlyph = isGlyph || device == HLD_Joystick || device == HLD_GameController;
}
