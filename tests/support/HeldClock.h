#pragma once

#include <cstdint>

#include "NTimer.h"

// Holds the engine clock at chosen times for as long as it lives, then puts the clock back.
class HeldClock
{
public:
	HeldClock() : saved(*gTimer) {}
	~HeldClock() { *gTimer = saved; }
	HeldClock(const HeldClock&) = delete;
	HeldClock& operator=(const HeldClock&) = delete;

	// The clock's absolute time becomes the given seconds, in steps of 1/1024 s.
	void Set(double seconds)
	{
		gTimer->secondsPerCount = 1.0 / 1024.0;
		gTimer->start = 1000;
		gTimer->last = 1000 + (uint64_t)(seconds * 1024.0);
	}

private:
	NTimer saved;
};
