/*
 * Finds the one input that began this frame by comparing the handler's two snapshots, so it
 * depends on poll having run. GetAnyChangedInput sets the priority: triggers and sticks first,
 * then mouse and keyboard, then the remaining buttons and the hat, with controllerMode choosing
 * between the pad and plain joystick lists. Each finder stops at its first match and writes its
 * result only when it returns true.
 */
#include "NInputHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "NDefinedInput.h"
#include "QELTHatValues.h"

namespace
{
// How far an input must move in one frame to count as begun.
const int MouseMotionThreshold = 10;
// Half of the 32768 that an SDL axis reaches on its negative side.
const int StickThreshold = 16384;
const int TriggerThreshold = 64;
const float HatThreshold = 0.01f;
// Mouse codes 1..7 are scanned in order: SDL's masks 2, 1, 4, 8, 16, 32, 64.
const int MouseCodeCount = 7;

// An entry of the list, or 0 where the list is shorter.
template <typename T> int ReadingAt(const NUtilVector<T>& list, unsigned int index)
{
	return index < list.count ? (int)list[index] : 0;
}

template <typename T>
bool WentDown(const NUtilVector<T>& now, const NUtilVector<T>& before, unsigned int index)
{
	// An entry missing from the earlier list counts as up, so a pad button already held when the
	// device opens goes down at the first poll.
	return ReadingAt(now, index) != 0 && ReadingAt(before, index) == 0;
}

// Going from 16000 to 20000 crosses, from 20000 to 25000 does not. Nor does a swing from -20000 to
// 20000 within one frame, since only magnitudes are compared.
bool CrossedHalfTravel(int now, int before)
{
	return std::abs(now) > StickThreshold && std::abs(before) <= StickThreshold;
}

float SignOf(int reading)
{
	return reading > 0 ? 1.0f : -1.0f;
}
} // namespace

bool NInputHandler::GetAnyChangedInput(NDefinedInput& out) const
{
	// Keyboard and mouse come first but give way to a stick or trigger that crossed.
	NDefinedInput keyboardMouse;
	const bool keyboardMouseChanged = FindKeyboardMouseChange(keyboardMouse);
	if (controllerMode ? FindPadAxisChange(out) : FindJoystickAxisChange(out))
	{
		return true;
	}
	if (keyboardMouseChanged)
	{
		out = keyboardMouse;
		return true;
	}
	if (controllerMode)
	{
		return FindPadButtonChange(out);
	}
	return FindHatChange(out) || FindJoystickButtonChange(out);
}

bool NInputHandler::FindKeyboardMouseChange(NDefinedInput& out) const
{
	// Motion is already a difference between frames, so the previous snapshot is not consulted: 11
	// to the right gives 1, 10 gives nothing. Only horizontal motion is looked at.
	if (std::abs(current.mouseDX) > MouseMotionThreshold)
	{
		out = NDefinedInput::Axis(NDefinedInput::Axis_MouseX, SignOf(current.mouseDX));
		return true;
	}
	for (int code = 1; code <= MouseCodeCount; ++code)
	{
		const unsigned int mask = NDefinedInput::MouseButtonMask(code);
		if ((current.mouseButtons & mask) && !(previous.mouseButtons & mask))
		{
			out = NDefinedInput::Button(NDefinedInput::Button_Mouse, code);
			return true;
		}
	}
	// Of several keys pressed in the same frame, the lowest scancode is reported.
	for (int scancode = 0; scancode < (int)sizeof(current.keys); ++scancode)
	{
		if (current.keys[scancode] && !previous.keys[scancode])
		{
			out = NDefinedInput::Button(NDefinedInput::Button_Key, scancode);
			return true;
		}
	}
	return false;
}

bool NInputHandler::FindPadAxisChange(NDefinedInput& out) const
{
	const NUtilVector<QELTJoyAxisState>& now = current.padAxes;
	const NUtilVector<QELTJoyAxisState>& before = previous.padAxes;
	// Guards the direct indexing below. The earlier list may still be empty just after opening, so
	// it is read through ReadingAt.
	if (now.count < SDL_CONTROLLER_AXIS_MAX)
	{
		return false;
	}
	for (int trigger = SDL_CONTROLLER_AXIS_TRIGGERLEFT; trigger <= SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
	     ++trigger)
	{
		if (now[trigger] > TriggerThreshold && ReadingAt(before, trigger) <= TriggerThreshold)
		{
			// Relies on the right trigger's axis number following the left one's, as in SDL.
			out = NDefinedInput::Axis(NDefinedInput::Axis_XboxLT + trigger - SDL_CONTROLLER_AXIS_TRIGGERLEFT,
			                          1.0f);
			return true;
		}
	}
	// Sticks in SDL order; up reads negative on SDL's y axes and positive here.
	for (int stick = SDL_CONTROLLER_AXIS_LEFTX; stick <= SDL_CONTROLLER_AXIS_RIGHTY; ++stick)
	{
		if (CrossedHalfTravel(now[stick], ReadingAt(before, stick)))
		{
			const bool vertical = stick == SDL_CONTROLLER_AXIS_LEFTY || stick == SDL_CONTROLLER_AXIS_RIGHTY;
			const float sign = SignOf(now[stick]);
			// Adding the SDL index works because SDL numbers the left stick's x axis 0, and it
			// needs the stick axis numbers here to keep SDL's order. A left stick pushed up to
			// -20000 has sign -1 and is reported as 1.
			out = NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX + stick, vertical ? -sign : sign);
			return true;
		}
	}
	return false;
}

bool NInputHandler::FindPadButtonChange(NDefinedInput& out) const
{
	for (unsigned int button = 0; button < current.padButtons.count; ++button)
	{
		if (WentDown(current.padButtons, previous.padButtons, button))
		{
			out = NDefinedInput::Button(NDefinedInput::Button_Pad, (int)button);
			return true;
		}
	}
	return false;
}

bool NInputHandler::FindJoystickAxisChange(NDefinedInput& out) const
{
	// An axis number of 0 marks the end of the supported axes.
	for (int index = 0; NDefinedInput::JoystickAxisNumber(index) != 0; ++index)
	{
		// Both snapshots must hold the axis, so the first poll after opening reports none, even
		// for an axis resting far from its centre.
		if ((unsigned int)index >= current.joyAxes.count || (unsigned int)index >= previous.joyAxes.count)
		{
			return false;
		}
		const int now = current.joyAxes[index];
		if (CrossedHalfTravel(now, previous.joyAxes[index]))
		{
			out = NDefinedInput::Axis(NDefinedInput::JoystickAxisNumber(index), SignOf(now));
			return true;
		}
	}
	return false;
}

bool NInputHandler::FindHatChange(NDefinedInput& out) const
{
	// Only the first hat is read. A reading of 0 is SDL's centred position, so letting go is not a
	// beginning.
	if (current.joyHats.count == 0 || previous.joyHats.count == 0 || current.joyHats[0] == 0)
	{
		return false;
	}
	const NVec2 now = QELTHatValue(current.joyHats[0]);
	const NVec2 before = QELTHatValue(previous.joyHats[0]);
	// Each axis is compared on its own, so one already deflected does not hide the other
	// beginning. When both begin together, x wins.
	if (std::abs(now.x) > HatThreshold && std::abs(before.x) <= HatThreshold)
	{
		out = NDefinedInput::Axis(NDefinedInput::Axis_JoyPOVHatX, now.x > 0.0f ? 1.0f : -1.0f);
		return true;
	}
	if (std::abs(now.y) > HatThreshold && std::abs(before.y) <= HatThreshold)
	{
		out = NDefinedInput::Axis(NDefinedInput::Axis_JoyPOVHatY, now.y > 0.0f ? 1.0f : -1.0f);
		return true;
	}
	return false;
}

bool NInputHandler::FindJoystickButtonChange(NDefinedInput& out) const
{
	// Unlike pad buttons, a button held while the joystick opens is not reported, because the
	// earlier list is still empty.
	const unsigned int buttons = std::min(current.joyButtons.count, previous.joyButtons.count);
	for (unsigned int button = 0; button < buttons; ++button)
	{
		if (WentDown(current.joyButtons, previous.joyButtons, button))
		{
			out = NDefinedInput::Button(NDefinedInput::Button_Joystick, (int)button);
			return true;
		}
	}
	return false;
}
