#include "FrameCost.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "AllocationCount.h"

FrameCost::FrameCost() : cpu(ProcessCPUSeconds()), allocations(AllocationCount()) {}

void FrameCost::Report(benchmark::State& state) const
{
	const double frames = static_cast<double>(state.iterations());
	state.counters["cpu_ms_per_frame"] = (ProcessCPUSeconds() - cpu) * 1000.0 / frames;
	state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocations) / frames;
}

double FrameCost::ProcessCPUSeconds()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	const timeval& user = usage.ru_utime;
	const timeval& system = usage.ru_stime;
	return (double)(user.tv_sec + system.tv_sec) + (double)(user.tv_usec + system.tv_usec) * 1e-6;
}
