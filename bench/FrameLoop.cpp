#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "NBaseGame.h"

// One idle frame of the engine's application object, from upkeep to postrender: the clocks
// and step split, the input poll, scratch text, audio and the engine tick list, the menus,
// one game step with its deletion pass, the statistics and hotkeys, the render tick list and
// an empty draw with its present, with the heap allocations made per frame. Needs a display
// (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

static void BM_IdleFrame(benchmark::State& state)
{
	// A small window without vertical sync.
	static BenchApplication engine(new NBaseGame(), "ZELM Base Game",
	                               "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\n"
	                               "VSync: false\r\n");
	if (!engine.Drawing())
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	// One frame first, so that storage kept from frame to frame has grown.
	engine.game->RunFrame();
	const long before = AllocationCount();
	for (auto _ : state)
		engine.game->RunFrame();
	const long made = AllocationCount() - before;
	state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
