#pragma once

#include <cstdint>

// Clock over SDL's high-resolution performance counter. Spans spent paused are
// left out of the absolute time; the delta is the time between two updates.
class NTimer
{
public:
	bool init();
	void update();
	float getAbsoluteTime() const;

	// Toggles the pause and returns the new paused state.
	bool pause();
	void pause(bool pauseIt);

	uint64_t start = 0;
	uint64_t last = 0;
	double secondsPerCount = 0.0;
	double delta = 0.0;
	bool paused = false;
	uint64_t pauseStart = 0;
	uint64_t pauseEnd = 0;

private:
	void beginPause(uint64_t counter);
	void endPause(uint64_t counter);
};

// The engine clock: drives the frame loop and stamps the log.
extern NTimer gTimerObj;
extern NTimer* gTimer;
