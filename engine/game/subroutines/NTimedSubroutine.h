#pragma once

#include "NSubroutine.h"

// A subroutine that finishes once it has run for its duration, and that Accept, Cancel or Click
// may skip, optionally only with a second press while a prompt shows in the screen's corner.
class NTimedSubroutine : public NSubroutine
{
public:
	void Init() override;
	// Counts the prompt down, checks for a skip press, queues the prompt, adds the step to the
	// elapsed time; finished once a duration that is not negative is reached. Overrides call
	// this first.
	bool Update(float time, float delta) override;
	float GetElapsedTime() override;
	// A duration of (nearly) 0 needs no record: Init and Deinit run at once.
	bool NeedsRecord() override;

	float elapsed = 0.0f;
	// Negative: never ends by time.
	float duration = -1.0f;

	// The control that last opened a skip prompt, shared by every timed subroutine.
	static NHashedString lastSkipControl;

private:
	void CheckSkip();
	void DrawPrompt();
};
