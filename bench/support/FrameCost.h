#pragma once

namespace benchmark
{
class State;
}

// What the frames of a benchmark's loop cost besides the wall time: the CPU time of the whole
// process (Mesa's software GL draws on threads of its own) and the heap allocations, both from
// this object's making to Report, per iteration.
class FrameCost
{
public:
	FrameCost();
	// Sets the counters "cpu_ms_per_frame" and "allocs_per_frame".
	void Report(benchmark::State& state) const;

	// The CPU time the process has used so far, user and system, summed over all its threads.
	static double ProcessCPUSeconds();

private:
	double cpu;
	long allocations;
};
