#include "NTimedSubroutine.h"

#include <cmath>

void NTimedSubroutine::Init()
{
	elapsed = 0.0f;
}

bool NTimedSubroutine::Update(float, float delta)
{
	elapsed += delta;
	if (duration >= 0.0f && elapsed >= duration)
	{
		finished = true;
		return false;
	}
	return !finished;
}

float NTimedSubroutine::GetElapsedTime()
{
	return elapsed;
}

bool NTimedSubroutine::NeedsRecord()
{
	return std::fabs(duration) > 0.0001f;
}
