/*
 * Turns the inputs bound to a control into a shaped value and answers level, edge and repeat
 * queries from it. Read must run before Shape, which uses the raw value and flags Read stored;
 * edges compare the results of the last two Shape calls.
 */
#include "NNamedControl.h"

#include <algorithm>

NNamedControl::NNamedControl(NHashedString name, bool hidden) : hidden(hidden), name(name) {}

void NNamedControl::Read(float delta, float time, EHighLevelDevice& device)
{
	rawValue = input.GetState(false, active, fromMouseMotion, device, time);
	repeatTimer = std::max(0.0f, repeatTimer - delta);
}

void NNamedControl::Shape(float delta, float time)
{
	previousValue = value;
	if (active && !fromMouseMotion)
	{
		value = Ramp(rawValue, delta, time) * scale;
		return;
	}
	// Mouse motion is already a speed, and an idle control reads what it reads.
	ResetRamp();
	value = rawValue * directScale;
}

bool NNamedControl::IsDown(float threshold) const
{
	return value >= threshold;
}

bool NNamedControl::IsUp(float threshold) const
{
	return threshold > previousValue;
}

bool NNamedControl::IsDownEdge(float threshold) const
{
	return value >= threshold && previousValue < threshold;
}

bool NNamedControl::IsUpEdge(float threshold) const
{
	return value < threshold && previousValue >= threshold;
}

bool NNamedControl::IsRepeating()
{
	if (IsDownEdge(RepeatThreshold))
	{
		repeatTimer = RepeatDelay;
		return true;
	}
	// Only Read runs the timer down, so a second call in one tick gets false here, while the down
	// edge above answers true each time.
	if (value >= RepeatThreshold && repeatTimer <= 0.0f)
	{
		repeatTimer = RepeatInterval;
		return true;
	}
	return false;
}
