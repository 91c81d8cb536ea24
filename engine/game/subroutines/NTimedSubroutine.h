#pragma once

#include "NSubroutine.h"

// A subroutine that finishes once it has run for its duration.
class NTimedSubroutine : public NSubroutine
{
public:
	void Init() override;
	// Adds the step to the elapsed time; finished once a duration that is not negative is reached.
	bool Update(float time, float delta) override;
	float GetElapsedTime() override;
	// A duration of (nearly) 0 needs no record: Init and Deinit run at once.
	bool NeedsRecord() override;

	float elapsed = 0.0f;
	// Negative: never ends by time.
	float duration = -1.0f;
};
