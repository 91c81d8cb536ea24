/*
 * Attaches a virtual controller, makes the input handler select it by name, and pushes its stick
 * and button changes through SDL at once.
 */
#include "SelectedController.h"

#include <gtest/gtest.h>

#include "NInputHandler.h"

namespace
{
constexpr float FULL_TRAVEL = 32767.0f;
} // namespace

SelectedController::SelectedController(const char* name) : pad(VirtualJoystick::Controller(name))
{
	NInputHandler* input = NInputHandler::GetInstance();
	// The list must be refreshed after the pad is attached, or the name would not be found in it.
	input->availableJoysticks = input->EnumJoysticks();
	input->SelectJoystickByName(nullptr, name);
	EXPECT_STREQ(input->GetSelectedJoystickName().getString(), name);
}

void SelectedController::HoldStick(float x, float y)
{
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, (int)(x * FULL_TRAVEL));
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, (int)(y * FULL_TRAVEL));
	SDL_JoystickUpdate();
}

void SelectedController::Press(int button, bool down)
{
	pad->SetButton(button, down);
	SDL_JoystickUpdate();
}
