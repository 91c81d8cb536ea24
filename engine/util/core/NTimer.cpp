#include "NTimer.h"

#include <SDL.h>

NTimer gTimerObj;
NTimer* gTimer = &gTimerObj;

bool NTimer::init()
{
	secondsPerCount = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
	start = SDL_GetPerformanceCounter();
	last = start;
	return true;
}

void NTimer::update()
{
	uint64_t counter = SDL_GetPerformanceCounter();
	delta = paused ? 0.0 : static_cast<double>(counter - last) * secondsPerCount;
	last = counter;
}

float NTimer::getAbsoluteTime() const
{
	// Signed: right after a pause ends, start can lie past the last update until
	// the next one, and an unsigned difference would wrap to an enormous time.
	return static_cast<float>(static_cast<double>(static_cast<int64_t>(last - start)) * secondsPerCount);
}

bool NTimer::pause()
{
	uint64_t counter = SDL_GetPerformanceCounter();
	if (paused)
	{
		endPause(counter);
	}
	else
	{
		beginPause(counter);
	}
	return paused;
}

void NTimer::pause(bool pauseIt)
{
	uint64_t counter = SDL_GetPerformanceCounter();
	if (pauseIt)
	{
		beginPause(counter);
	}
	else if (paused)
	{
		// Ending a pause that never began would jump the clock by the time since
		// the previous pause began.
		endPause(counter);
	}
}

void NTimer::beginPause(uint64_t counter)
{
	pauseStart = counter;
	paused = true;
}

void NTimer::endPause(uint64_t counter)
{
	pauseEnd = counter;
	start += counter - pauseStart;
	paused = false;
}
