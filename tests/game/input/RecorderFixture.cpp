/*
 * Sets up the control registry and the recorder, and plays the part of the game loop for the
 * tests. Hold only notes a value in a map; Step moves it into the control and then runs the game
 * tick list, where the recorder reads or replaces it. Readings therefore belongs after Step.
 */
#include "RecorderFixture.h"

#include <cstring>

#include "NControlGroup.h"
#include "NNamedControl.h"
#include "NTickableManager.h"

void RecorderFixture::SetUp()
{
	registry = NControlConfig::GetInstance();
	const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
	    {"General", {"Pause"}},
	    {"Play", {"Jump", "Run", "Aim"}},
	    {"Utility", {"Screenshot"}},
	    {"Menus", {"Accept"}},
	    {"VisOnly", {"Peek"}},
	    {"GameTimeSubs", {"Skip"}},
	};
	for (const auto& [group, controls] : groups)
	{
		ASSERT_NE(registry->RegisterGroup(NHashedString(group), false, false, false, false), nullptr);
		for (const char* control : controls)
			ASSERT_NE(registry->RegisterControl(NHashedString(group), NHashedString(control), false), nullptr);
	}
	// Fetched once the groups exist, and deleted before the registry in TearDown.
	recorder = NInputRecorder::GetInstance();
}

void RecorderFixture::TearDown()
{
	delete NInputRecorder::Instance;
	delete NControlConfig::Instance;
}

NNamedControl* RecorderFixture::Control(const char* group, const char* name)
{
	return registry->GetGroup(NHashedString(group))->FindControl(NHashedString(name));
}

void RecorderFixture::Hold(const char* group, const char* name, float value)
{
	held[Control(group, name)] = value;
}

void RecorderFixture::Step(float delta)
{
	for (NControlGroup* group : registry->groups)
	{
		for (NNamedControl* control : group->controls)
		{
			// The old value must be saved before it is overwritten, or no edge would ever show. A
			// control never held reads 0, because the map lookup creates a zero entry.
			control->previousValue = control->value;
			control->value = held[control];
		}
	}
	NTickableManager* ticks = NTickableManager::GetInstance();
	ticks->Tick_Presort(NTickGroup_Game);
	ticks->Tick_CalcUpdate(delta, NTickGroup_Game);
	ticks->Tick_CommitUpdate(delta, NTickGroup_Game);
}

std::vector<RecorderFixture::Reading> RecorderFixture::Readings()
{
	std::vector<Reading> readings;
	const std::pair<const char*, const char*> recorded[] = {
	    {"Play", "Jump"}, {"Play", "Run"}, {"Play", "Aim"}, {"GameTimeSubs", "Skip"}};
	for (const auto& [group, name] : recorded)
	{
		const NNamedControl* control = Control(group, name);
		Reading reading;
		// Copied as bits so that NaN readings can compare equal and -0 stays distinct from 0.
		memcpy(&reading.value, &control->value, 4);
		memcpy(&reading.previous, &control->previousValue, 4);
		readings.push_back(reading);
	}
	return readings;
}
