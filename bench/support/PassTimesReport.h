#pragma once

class NPassTimes;

namespace benchmark
{
class State;
}

// Each pass's mean GL milliseconds per frame as the counter "gl_ms <pass>" (passes under 0.01 ms,
// which draw nothing, left out), and their sum as "gl_ms all passes".
void ReportPassTimes(benchmark::State& state, const NPassTimes& times);
