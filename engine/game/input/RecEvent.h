#pragma once

// One recorded change of the input recorder: the channel's new value from that step on.
struct RecEvent
{
	// Index into the recorder's channels.
	int channel = 0;
	float value = 0.0f;
	// The recorder's step number; -1 holds the value the control had before the first step.
	int frame = 0;
};
