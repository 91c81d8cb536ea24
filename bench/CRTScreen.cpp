#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApplication.h"
#include "BenchStage.h"
#include "FrameCost.h"
#include "HalcyraGame.h"
#include "NRenderer.h"

// The picture reaching the window: the engine's scene pass with the CRT television (glass and
// cabinet, at the default tunings) or with the flat picture instead, into the window-sized pre-HUD
// target, drawn through a render stage of just that pass (after the one that makes the pre-HUD
// target current). At 1920 x 1080 and 1024 x 768: the wall time, the CPU time of the whole process
// per frame (Mesa's software GL draws on its own threads) and the heap allocations per frame. Needs
// a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
class ScreenGame
{
public:
	ScreenGame()
	    : application(new HalcyraGame(), "Quintarra",
	                  "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\nHeightWindowed: 1080\r\n"
	                  "VSync: false\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->screenMesh)
			return;
		stage = std::make_unique<BenchStage>(
		    NHashedString("Scene Pass Alone"),
		    std::initializer_list{game->GetPreHUDRTSetterName(), game->GetDefaultPassName()});
	}

	// The television, or the flat picture, in a window of that size.
	void Show(bool television, int width, int height)
	{
		game->CRTSim = television;
		HalcyraGame::ConfigCallback_CRTSim();
		game->PostIntro();
		game->SetResolution(width, height);
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	std::unique_ptr<BenchStage> stage;
};
} // namespace

static void BM_ScenePass(benchmark::State& state)
{
	static ScreenGame screen;
	if (!screen.stage)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	const int width = (int)state.range(1);
	screen.Show(state.range(0) == 0, width, width == 1920 ? 1080 : 768);
	if (NRenderer::Instance->backBufferWidth != width)
	{
		state.SkipWithError("the display cannot hold the window");
		return;
	}
	// Once first, so that storage kept from frame to frame has grown.
	screen.stage->Draw();
	const FrameCost cost;
	for (auto _ : state)
		screen.stage->Draw();
	cost.Report(state);
}
// First argument 0: the television, 1: the flat picture; second: the window's width (1920 x 1080
// or 1024 x 768).
BENCHMARK(BM_ScenePass)
    ->Args({0, 1920})
    ->Args({1, 1920})
    ->Args({0, 1024})
    ->Args({1, 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
