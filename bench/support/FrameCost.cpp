/*
 * Remembers two running totals at construction and reports their growth divided by the iteration
 * count, so Report belongs after the loop.
 */
#include "FrameCost.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "AllocationCount.h"

FrameCost::FrameCost() : cpu(ProcessCPUSeconds()), allocations(AllocationCount()) {}

void FrameCost::Report(benchmark::State& state) const
{
	// Both read before the counters are stored, whose names the heap holds.
	const long allocated = AllocationCount() - allocations;
	const double seconds = ProcessCPUSeconds() - cpu;
	const double frames = static_cast<double>(state.iterations());
	state.counters["cpu_ms_per_frame"] = seconds * 1000.0 / frames;
	state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}

double FrameCost::ProcessCPUSeconds()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	const timeval& user = usage.ru_utime;
	const timeval& system = usage.ru_stime;
	// Seconds and microseconds are summed apart: 1 s 700000 us of user time and 500000 us of
	// system time give 1 + 1.2 = 2.2.
	return (double)(user.tv_sec + system.tv_sec) + (double)(user.tv_usec + system.tv_usec) * 1e-6;
}
