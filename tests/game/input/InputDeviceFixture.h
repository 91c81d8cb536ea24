#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NDefinedInput.h"
#include "NInputHandler.h"
#include "VirtualJoystick.h"

// SDL's joystick and controller subsystems with virtual devices attached, and the input
// handler started over them as the application starts it.
class InputDeviceFixture : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Attaches a device; devices are listed in the order they are attached.
	VirtualJoystick& Attach(VirtualJoystick* device);
	// Lists the attached devices, opens the first when asked, and polls twice with no
	// time passing, as start-up does.
	void StartHandler(bool openFirst = true);
	// Brings the devices' new readings into SDL and takes a snapshot.
	virtual void Poll(float seconds = 1.0f / 64.0f);
	// The input's value in the current snapshot.
	static float Value(const NDefinedInput& input);

	std::vector<std::unique_ptr<VirtualJoystick>> devices;
	NInputHandler* input = nullptr;
};
