/*
 * Sums the inputs bound to a control and records when and on which device family each last
 * changed. GetState leaves the time stamps that GetBestInput later compares, so the best input is
 * only as fresh as the last read of the current snapshot.
 */
#include "NInputControl.h"

#include "NInputHandler.h"

float NInputControl::GetState(bool previous, bool& active, bool& fromMouseMotion, EHighLevelDevice& device,
                              float time)
{
	// device is not reset, so the caller's value survives when no input changed.
	active = false;
	fromMouseMotion = false;
	const NInputHandler* handler = NInputHandler::GetInstance();
	const CompleteInputState& state = previous ? handler->previous : handler->current;
	float sum = 0.0f;
	for (NDefinedInput& input : *this)
	{
		float value = 0.0f;
		input.GetState_Inner(state, value, active, fromMouseMotion);
		sum += value;
		// An input returning to zero is a release and changes neither stamp nor device.
		if (previous || value == 0.0f)
		{
			continue;
		}
		float before = 0.0f;
		bool beforeActive = false;
		bool beforeMotion = false;
		input.GetState_Inner(handler->previous, before, beforeActive, beforeMotion);
		if (before != value)
		{
			device = input.GetHighLevelDevice();
			input.lastChangeTime = time;
		}
	}
	return sum;
}

float NInputControl::GetDelta()
{
	bool active = false;
	bool fromMouseMotion = false;
	EHighLevelDevice device = HLD_None;
	const float now = GetState(false, active, fromMouseMotion, device, 0.0f);
	return now - GetState(true, active, fromMouseMotion, device, 0.0f);
}

NDefinedInput NInputControl::GetBestInput(EHighLevelDevice device) const
{
	if (count == 0)
	{
		return NDefinedInput();
	}
	const NDefinedInput* best = &array[0];
	// Below zero, so that a matching input stamped 0 still beats the fallback.
	float bestTime = -1.0f;
	for (const NDefinedInput& input : *this)
	{
		if (input.GetHighLevelDevice() == device && input.lastChangeTime > bestTime)
		{
			best = &input;
			bestTime = input.lastChangeTime;
		}
	}
	return *best;
}
