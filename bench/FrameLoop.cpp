#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCount.h"
#include "NBaseGame.h"
#include "NRenderer.h"

// One idle frame of the engine's application object, from upkeep to postrender: the clocks
// and step split, the input poll, scratch text, audio and the engine tick list, the menus,
// one game step with its deletion pass, the statistics and hotkeys, the render tick list and
// an empty draw with its present, with the heap allocations made per frame. Needs a display
// (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
// Start-up writes per-user files: they go to a folder of the benchmark's own, with a small
// window without vertical sync.
class BenchUserFolder
{
public:
	BenchUserFolder()
	{
		char pattern[] = "/tmp/halcyra-bench-XXXXXX";
		if (mkdtemp(pattern))
			path = pattern;
		setenv("XDG_DATA_HOME", path.c_str(), 1);
		setenv("HALCYRA_HEADLESS", "1", 0);
		setenv("SDL_AUDIODRIVER", "dummy", 0);
		const std::filesystem::path config = path + "/Brightcairn/ZELM Base Game/Config";
		std::filesystem::create_directories(config);
		std::ofstream(config / "Config.ini") << "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\n"
		                                        "HeightWindowed: 480\r\nVSync: false\r\n";
	}
	~BenchUserFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}

private:
	std::string path;
};
} // namespace

static void BM_IdleFrame(benchmark::State& state)
{
	BenchUserFolder folder;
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
