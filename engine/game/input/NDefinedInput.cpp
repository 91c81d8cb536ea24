/*
 * Turns one bound input and a snapshot of the devices into a single number. GetState_Inner
 * branches on the kind: buttons go through IsButtonDown, axes through AxisReading, which passes
 * controller axes on to PadAxisReading. The input handler's controllerMode decides whether
 * joystick or controller data counts, never both, while keys and mouse always count. The remaining
 * methods compare and classify inputs, or convert between axis numbers and SDL indexes.
 */
#include "NDefinedInput.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <cstdlib>

#include "CompleteInputState.h"
#include "NInputHandler.h"
#include "QELTHatValues.h"

namespace
{
// Whether a code indexes the list.
template <typename T> bool Indexes(const NUtilVector<T>& list, int code)
{
	// The sign is tested before the cast, which would turn a negative code into a huge unsigned
	// one.
	return code >= 0 && (unsigned int)code < list.count;
}

// The readings joystick axes rest within, and where they reach full travel.
const int StickDeadZone = 6144;
const int StickFullTravel = 31744;
const int TriggerDeadZone = 64;
const int TriggerFullTravel = 240;
const int AxesPerRow = 6;
// Each row of six joystick axis numbers is followed by a slider's.
const int NumbersPerRow = AxesPerRow + 1;
// 24 axes: four rows of six, sliders not counted.
const int JoystickAxisCount = 4 * AxesPerRow;
} // namespace

NDefinedInput NDefinedInput::Button(int source, int code)
{
	NDefinedInput input;
	input.kind = Kind_Button;
	input.source = source;
	input.code = code;
	return input;
}

NDefinedInput NDefinedInput::Axis(int number, float direction)
{
	NDefinedInput input;
	input.kind = Kind_Axis;
	input.source = number;
	// Shares its storage with code, so only axis inputs may read it.
	input.direction = direction;
	return input;
}

void NDefinedInput::GetState_Inner(const CompleteInputState& state, float& value, bool& active,
                                   bool& fromMouseMotion) const
{
	if (kind == Kind_Button)
	{
		if (IsButtonDown(state))
		{
			// A button that is up leaves value as it was, which is why the caller passes in 0.
			value = 1.0f;
		}
	}
	else if (kind == Kind_Axis)
	{
		// Only the part of the reading that points the input's way counts.
		const float reading = AxisReading(state, fromMouseMotion);
		// Multiplying by the direction makes the result positive for both ends: a reading of -0.5
		// gives 0.5 for direction -1 and 0 for direction +1.
		value = direction > 0.0f ? std::max(reading, 0.0f) * direction : std::min(reading, 0.0f) * direction;
	}
	// Only ever raised, so one flag can gather the results of several inputs.
	active = active || value != 0.0f;
}

bool NDefinedInput::IsButtonDown(const CompleteInputState& state) const
{
	const bool controllerMode = NInputHandler::GetInstance()->controllerMode;
	switch (source)
	{
	case Button_Key:
		return code >= 0 && code < (int)sizeof(state.keys) && state.keys[code] != 0;
	case Button_Mouse:
		return (state.mouseButtons & MouseButtonMask(code)) != 0;
	case Button_Joystick:
		return !controllerMode && Indexes(state.joyButtons, code) && state.joyButtons[code] != 0;
	case Button_Pad:
		return controllerMode && Indexes(state.padButtons, code) && state.padButtons[code] != 0;
	default:
		return false;
	}
}

float NDefinedInput::AxisReading(const CompleteInputState& state, bool& fromMouseMotion) const
{
	const NInputHandler* handler = NInputHandler::GetInstance();
	if (source == Axis_MouseX || source == Axis_MouseY)
	{
		const int32_t motion = source == Axis_MouseX ? state.mouseDX : state.mouseDY;
		// Dividing by the frame time makes this a speed: 5 pixels with an inverseFrameDelta of 60
		// read 300 times mouseScale.
		const float reading = (float)motion * handler->inverseFrameDelta * handler->mouseScale;
		fromMouseMotion = fromMouseMotion || reading != 0.0f;
		return reading;
	}
	// Controller numbers are the highest, so this test must come after the mouse and before the
	// joystick cases.
	if (source >= Axis_XboxLSX)
	{
		return handler->controllerMode ? PadAxisReading(state) : 0.0f;
	}
	if (handler->controllerMode)
	{
		return 0.0f;
	}
	if (source == Axis_JoyPOVHatX || source == Axis_JoyPOVHatY)
	{
		if (state.joyHats.count == 0)
		{
			return 0.0f;
		}
		// Only the first hat is read.
		const NVec2 hat = QELTHatValue(state.joyHats[0]);
		return source == Axis_JoyPOVHatX ? hat.x : hat.y;
	}
	const int index = JoystickAxisIndex(source);
	// MouseZ and the sliders get index -1 here and so read 0.
	return Indexes(state.joyAxes, index) ? ShapeStick(state.joyAxes[index]) : 0.0f;
}

float NDefinedInput::PadAxisReading(const CompleteInputState& state) const
{
	const NUtilVector<QELTJoyAxisState>& axes = state.padAxes;
	// Up reads negative on SDL's sticks and positive here.
	switch (source)
	{
	case Axis_XboxLSX:
		// The sticks need four axes and the triggers six; a shorter list reads as centred.
		return axes.count >= 4 ? ShapeStick(axes[0]) : 0.0f;
	case Axis_XboxLSY:
		// As an int, -32768 negates to 32768, which ShapeStick then clamps to full travel.
		return axes.count >= 4 ? ShapeStick(-(int)axes[1]) : 0.0f;
	case Axis_XboxRSX:
		return axes.count >= 4 ? ShapeStick(axes[2]) : 0.0f;
	case Axis_XboxRSY:
		return axes.count >= 4 ? ShapeStick(-(int)axes[3]) : 0.0f;
	case Axis_XboxLT:
		return axes.count >= 6 ? ShapeTrigger(axes[4]) : 0.0f;
	case Axis_XboxRT:
		return axes.count >= 6 ? ShapeTrigger(axes[5]) : 0.0f;
	default:
		return 0.0f;
	}
}

bool NDefinedInput::IsSameInput(const NDefinedInput& other) const
{
	if (kind != other.kind)
	{
		return false;
	}
	if (kind == Kind_Button)
	{
		return source == other.source && code == other.code;
	}
	if (kind == Kind_Axis)
	{
		// Reduces a direction to -1, 0 or 1, so +1 and +0.5 count as the same input.
		auto signClass = [](float value) { return (value > 0.0f) - (value < 0.0f); };
		return source == other.source && signClass(direction) == signClass(other.direction);
	}
	return true;
}

EHighLevelDevice NDefinedInput::GetHighLevelDevice() const
{
	if (kind == Kind_Button)
	{
		switch (source)
		{
		case Button_Key:
		case Button_Mouse:
			return HLD_KeyboardMouse;
		case Button_Joystick:
			return HLD_Joystick;
		case Button_Pad:
			return HLD_GameController;
		default:
			return HLD_None;
		}
	}
	if (kind != Kind_Axis || source < Axis_MouseX || source > Axis_XboxRT)
	{
		return HLD_None;
	}
	// From here on the order of the axis numbers decides: up to 3 mouse, up to 33 joystick, the
	// rest controller.
	if (source <= Axis_MouseZ)
	{
		return HLD_KeyboardMouse;
	}
	return source < Axis_XboxLSX ? HLD_Joystick : HLD_GameController;
}

bool NDefinedInput::HasKnownSource() const
{
	if (kind == Kind_Button)
	{
		return source >= Button_Key && source <= Button_Pad;
	}
	return kind == Kind_Axis && source >= Axis_MouseX && source <= Axis_XboxRT;
}

int NDefinedInput::JoystickAxisIndex(int number)
{
	// The range is checked before the subtraction, which a number from a file near INT_MIN would
	// overflow.
	if (number < Axis_JoyPosX || number >= Axis_JoyPosX + 4 * NumbersPerRow)
	{
		return -1;
	}
	const int offset = number - Axis_JoyPosX;
	// The seventh number of each row is the slider: 10 gives offset 6 and names no axis.
	if (offset % NumbersPerRow == AxesPerRow)
	{
		return -1;
	}
	// Drops one slider per full row: number 11 has offset 7, so row 1, column 0, index 6.
	return offset / NumbersPerRow * AxesPerRow + offset % NumbersPerRow;
}

int NDefinedInput::JoystickAxisNumber(int index)
{
	if (index < 0 || index >= JoystickAxisCount)
	{
		return 0;
	}
	// The inverse of JoystickAxisIndex, putting the sliders back: index 6 gives 4 + 7 + 0 = 11.
	return Axis_JoyPosX + index / AxesPerRow * NumbersPerRow + index % AxesPerRow;
}

float NDefinedInput::ShapeStick(int reading)
{
	// Taken in 32 bits: the magnitude of -32768 does not fit a 16-bit reading.
	const int magnitude = std::clamp(std::abs(reading), StickDeadZone, StickFullTravel);
	// A reading of 18944 gives (18944 - 6144) / 25600 = 0.5, and -18944 gives -0.5.
	const float shaped = (float)(magnitude - StickDeadZone) / (float)(StickFullTravel - StickDeadZone);
	return reading >= 0 ? shaped : -shaped;
}

float NDefinedInput::ShapeTrigger(int reading)
{
	const int clamped = std::clamp(reading, TriggerDeadZone, TriggerFullTravel);
	return (float)(clamped - TriggerDeadZone) / (float)(TriggerFullTravel - TriggerDeadZone);
}

unsigned int NDefinedInput::MouseButtonMask(int code)
{
	// Codes 1 and 2 swap SDL's first two buttons.
	switch (code)
	{
	case 1:
		return SDL_BUTTON_MMASK;
	case 2:
		return SDL_BUTTON_LMASK;
	default:
		// The range keeps the shift within 0..31, as shifting a 32-bit value further is undefined.
		// Code 3 gives bit 2, SDL's right button.
		return code >= 3 && code <= 32 ? 1u << (code - 1) : 0u;
	}
}
