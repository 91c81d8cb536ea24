#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "GameHarness.h"
#include "Player.h"

// One whole frame of play through the game harness in a 1280 x 720 window: the game steps due at
// 60 frames a second, the picture path and the present, in the sample campaign's first room,
// entered with a quick start. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
GameHarness* QuickStartedGame()
{
	GameHarness::Options options;
	options.commandLine = "QuickStart KRV.vdd \"Overworld Map\" 0 0";
	// Never reached: the benchmark runs the frames.
	options.steps = 1 << 30;
	return new GameHarness(options);
}
} // namespace

static void BM_HarnessFrame(benchmark::State& state)
{
	static BenchApplication application(QuickStartedGame(), "Quintarra",
	                                    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1280\r\nHeightWindowed: 720\r\n"
	                                    "VSync: false\r\n");
	GameHarness* game = static_cast<GameHarness*>(application.game);
	if (!application.Drawing() || !game->player || !game->player->spawned)
	{
		state.SkipWithError("no OpenGL window, or the quick start did not place the player");
		return;
	}
	game->RunFrame();
	for (auto _ : state)
		game->RunFrame();
	state.counters["steps"] = benchmark::Counter((double)game->StepsPlayed());
}
BENCHMARK(BM_HarnessFrame)->Unit(benchmark::kMillisecond);
