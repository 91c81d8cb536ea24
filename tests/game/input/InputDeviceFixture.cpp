/*
 * Brings SDL up and down around each test and runs the input handler over virtual devices. Tests
 * attach devices, start the handler, then change readings and poll.
 */
#include "InputDeviceFixture.h"

void InputDeviceFixture::SetUp()
{
	ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
}

void InputDeviceFixture::TearDown()
{
	// The handler goes first, while its devices and SDL still exist, and SDL goes last.
	NInputHandler::DestroyInstance();
	devices.clear();
	SDL_Quit();
}

VirtualJoystick& InputDeviceFixture::Attach(VirtualJoystick* device)
{
	devices.emplace_back(device);
	return *device;
}

void InputDeviceFixture::StartHandler(bool openFirst)
{
	input = NInputHandler::GetInstance();
	input->InitInputDevices(nullptr, nullptr, false, true, openFirst);
	input->poll(0.0f, HLD_None);
	input->poll(0.0f, HLD_None);
}

void InputDeviceFixture::Poll(float seconds)
{
	SDL_JoystickUpdate();
	input->poll(seconds, HLD_None);
}

float InputDeviceFixture::Value(const NDefinedInput& input)
{
	float value = 0.0f;
	bool active = false;
	bool fromMouseMotion = false;
	input.GetState_Inner(NInputHandler::GetInstance()->current, value, active, fromMouseMotion);
	// An input must count as active exactly when its value is nonzero.
	EXPECT_EQ(active, value != 0.0f);
	return value;
}
