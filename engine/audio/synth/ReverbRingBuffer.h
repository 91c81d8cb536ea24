#pragma once

// Which delay line of a reverb link a sample goes through: the committed one follows the samples
// the device has played; the trial one, reset from it before each render-ahead, takes the samples
// rendered ahead, which a later pass may render again.
enum ReverbRingBuffer
{
	REVERB_RING_COMMITTED = 0,
	REVERB_RING_TRIAL = 1
};
