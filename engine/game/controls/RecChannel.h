#pragma once

// One recorded control of the input recorder: where it is in the registry, and its value
// this step.
struct RecChannel
{
	// The group's index in registration order, and the control's within its group.
	int groupIndex = 0;
	int controlIndex = 0;
	// The value less the previous value, this step (recording).
	float delta = 0.0f;
	// The value this step (recording) or the value to impose (playback).
	float value = 0.0f;
	// The last event applied to this channel (playback), or recorded for it (recording).
	int cursor = 0;
	// The control's value the step before: as the registry had it (recording), or to impose
	// with the value (playback), so that edges replay too.
	float previousValue = 0.0f;
};
