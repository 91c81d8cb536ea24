#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchUserFolder.h"
#include "NBaseGame.h"
#include "NRenderer.h"

// One idle frame of the engine's application object, from upkeep to postrender: the clocks
// and step split, the input poll, scratch text, audio and the engine tick list, the menus,
// one game step with its deletion pass, the statistics and hotkeys, the render tick list and
// an empty draw with its present, with the heap allocations made per frame. Needs a display
// (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

static void BM_IdleFrame(benchmark::State& state)
{
	// A small window without vertical sync.
	BenchUserFolder folder("[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\n"
	                       "VSync: false\r\n");
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	game->preinit();
	game->init();
	game->postinit();
	if (NRenderer::Instance && NRenderer::Instance->initialised)
	{
		// One frame first, so that storage kept from frame to frame has grown.
		game->RunFrame();
		const long before = AllocationCount();
		for (auto _ : state)
			game->RunFrame();
		const long made = AllocationCount() - before;
		state.counters["allocs_per_frame"] =
		    static_cast<double>(made) / static_cast<double>(state.iterations());
	}
	else
	{
		state.SkipWithError("no OpenGL window");
	}
	game->deinit();
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
