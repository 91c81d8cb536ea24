#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "NTSCLUT.h"

// One rebuild of the NTSC look-up texture as the preferences' callback runs it: the palette, the
// 32768 texels and the upload. The first call of a look-up also reads the reference palette and
// finds the entry nearest each texel; every later one (the CRT tuner makes one per slider step)
// reuses those entries. With the heap allocations made per call. Needs a display (Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
BenchApplication& Application()
{
	static BenchApplication application(new HalcyraGame(), "Quintarra",
	                                    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\n"
	                                    "HeightWindowed: 240\r\nVSync: false\r\n");
	return application;
}

HalcyraGame* Game(benchmark::State& state)
{
	HalcyraGame* game = static_cast<HalcyraGame*>(Application().game);
	if (!Application().Drawing() || !game->ntscLUT)
	{
		state.SkipWithError("no OpenGL window");
		return nullptr;
	}
	return game;
}

void ReportAllocations(benchmark::State& state, long made)
{
	state.counters["allocs_per_call"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
} // namespace

static void BM_FirstRebuild(benchmark::State& state)
{
	HalcyraGame* game = Game(state);
	if (!game)
		return;
	long made = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		// A look-up that has not searched yet; it shares the game's texture.
		delete game->ntscLUT;
		game->ntscLUT = new NTSCLUT();
		state.ResumeTiming();
		const long before = AllocationCount();
		HalcyraGame::ConfigCallback_RebuildNTSCLUT();
		made += AllocationCount() - before;
	}
	ReportAllocations(state, made);
}
BENCHMARK(BM_FirstRebuild)->Unit(benchmark::kMillisecond);

// A tuner slider dragged to and fro.
static void BM_LaterRebuild(benchmark::State& state)
{
	HalcyraGame* game = Game(state);
	if (!game)
		return;
	HalcyraGame::ConfigCallback_RebuildNTSCLUT();
	int step = 0;
	const long before = AllocationCount();
	for (auto _ : state)
	{
		game->Tint = 0.12f * (float)(step++ % 50);
		HalcyraGame::ConfigCallback_RebuildNTSCLUT();
	}
	ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_LaterRebuild)->Unit(benchmark::kMillisecond);
