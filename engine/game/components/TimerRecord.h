#pragma once

#include "NDefFileNode.h"

// One named count-down timer: its period, what is left of it, and the block run when it elapses.
// A remaining time below 0 means the timer was never started; a duration not above 0 never
// advances.
class TimerRecord
{
public:
	// Rewinds to a full period when never started or when restarting, then runs.
	void Start(bool restart);
	void Reset();
	// Halts and rewinds.
	void Stop();
	// Halts a running timer, runs a halted one, either way keeping what is left.
	void Pause();
	// Keeps the time already elapsed in the present period.
	void SetDuration(float newDuration);
	void SetLooping(bool loop);
	void SetFunction(const NDefFileNode& block);
	// True when the timer elapsed in this call: at most once however many periods dt spans, the
	// phase carried over into the next period; a one-shot timer stops with that leftover.
	bool Tick(float dt);

	NDefFileNode function;
	float duration = -1.0f;
	float remaining = -1.0f;
	bool running = false;
	bool looping = false;
};
