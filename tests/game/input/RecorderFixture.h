#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "NControlConfig.h"
#include "NInputRecorder.h"

class NNamedControl;

// The input recorder over a registry with the engine's four live groups, a gameplay group
// "Play" (Jump, Run, Aim) and "GameTimeSubs" (Skip), registered in that interleaved order.
// Each step the controls take the values held for them, as the registry's game pass would,
// then the game tick list runs.
class RecorderFixture : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	NNamedControl* Control(const char* group, const char* name);
	// The value the control takes at each later step until held otherwise.
	void Hold(const char* group, const char* name, float value);
	// One game step of that length, the held values in the registry.
	void Step(float delta = 1.0f / 64.0f);

	// A recorded control's value and previous value, as bits, this step.
	struct Reading
	{
		uint32_t value;
		uint32_t previous;
		bool operator==(const Reading&) const = default;
	};
	// Every recorded control's reading, in channel order.
	std::vector<Reading> Readings();

	NControlConfig* registry = nullptr;
	NInputRecorder* recorder = nullptr;
	std::map<NNamedControl*, float> held;
};
