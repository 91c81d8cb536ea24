#include "TimerRecord.h"

#include <cmath>

void TimerRecord::Start(bool restart)
{
	if (remaining < 0.0f || restart)
	{
		remaining = duration;
	}
	running = true;
}

void TimerRecord::Reset()
{
	remaining = duration;
}

void TimerRecord::Stop()
{
	running = false;
	remaining = duration;
}

void TimerRecord::Pause()
{
	running = !running;
}

void TimerRecord::SetDuration(float newDuration)
{
	remaining = remaining < 0.0f ? newDuration : newDuration - (duration - remaining);
	duration = newDuration;
}

void TimerRecord::SetLooping(bool loop)
{
	looping = loop;
}

void TimerRecord::SetFunction(const NDefFileNode& block)
{
	function = block;
}

bool TimerRecord::Tick(float dt)
{
	if (!running || !(duration > 0.0f))
	{
		return false;
	}
	remaining -= dt;
	if (remaining > 0.0f)
	{
		return false;
	}
	// The wrap in one step into (0, duration]: adding the duration until the time is positive
	// never ends once an addition no longer changes a large negative remainder.
	remaining = std::fmod(remaining, duration) + duration;
	running = looping;
	return true;
}
