#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApplication.h"
#include "BenchStage.h"
#include "FrameCost.h"
#include "HalcyraGame.h"

// The console signal passes alone, as the game sets them up: the NTSC look-up pass from "Clean
// Frame" into "NTSC Frame" and the composite pass from it into a composite frame, 256 x 224 each,
// drawn through a render stage of just those two (and of each alone). Frames per second, the CPU
// time of the whole process per frame (Mesa's software GL draws on its own threads) and the heap
// allocations per frame. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
class SignalGame
{
public:
	SignalGame()
	    : application(
	          new HalcyraGame(), "Quintarra",
	          "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\nVSync: false\r\n")
	{
		const HalcyraGame* game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->ntscQuad)
			return;
		const NHashedString ntsc("NTSC Pass");
		const NHashedString composite("Composite Pass");
		stages[0] = std::make_unique<BenchStage>(NHashedString("Signal Passes"),
		                                         std::initializer_list{ntsc, composite});
		stages[1] =
		    std::make_unique<BenchStage>(NHashedString("NTSC Pass Alone"), std::initializer_list{ntsc});
		stages[2] = std::make_unique<BenchStage>(NHashedString("Composite Pass Alone"),
		                                         std::initializer_list{composite});
	}

	BenchApplication application;
	// Both passes; the NTSC pass alone; the composite pass alone.
	std::unique_ptr<BenchStage> stages[3];
};
} // namespace

static void BM_SignalPasses(benchmark::State& state)
{
	static SignalGame signal;
	const BenchStage* stage = signal.stages[state.range(0)].get();
	if (!stage)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	// Once first, so that storage kept from frame to frame has grown.
	stage->Draw();
	const FrameCost cost;
	for (auto _ : state)
		stage->Draw();
	cost.Report(state);
	state.SetItemsProcessed(state.iterations());
}
// 0: both passes; 1: the NTSC pass alone; 2: the composite pass alone.
BENCHMARK(BM_SignalPasses)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
