/*
 * Turns accumulated nanoseconds and frame counts into benchmark counters.
 */
#include "PassTimesReport.h"

#include <benchmark/benchmark.h>

#include <string>

#include "NPassTimes.h"

void ReportPassTimes(benchmark::State& state, const NPassTimes& times)
{
	double total = 0.0;
	for (const NPassTimes::Pass& pass : times.Passes())
	{
		// 3,000,000 ns over 60 frames gives 3 / 60 = 0.05 ms; a pass without frames gives 0.
		const double ms = pass.frames > 0 ? pass.nanoseconds * 1e-6 / pass.frames : 0.0;
		// Added before the threshold test, so passes without a counter still count in the sum.
		total += ms;
		if (ms >= 0.01)
			state.counters[std::string("gl_ms ") + pass.name.getString()] = ms;
	}
	state.counters["gl_ms all passes"] = total;
}
