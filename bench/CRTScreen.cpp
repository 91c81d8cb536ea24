#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "NRenderer.h"
#include "ProcessCPU.h"

// The picture reaching the window: the engine's scene pass with the CRT television (glass and
// cabinet, at the default tunings) or with the flat picture instead, into the window-sized pre-HUD
// target, drawn through a render stage of just that pass (after the one that makes the pre-HUD
// target current) and finished with glFinish. At 1920 x 1080 and 1024 x 768: the wall time, the
// CPU time of the whole process per frame (Mesa's software GL draws on its own threads) and the heap
// allocations per frame. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
const NHashedString STAGE("Scene Pass Alone");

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
		NRenderer* renderer = NRenderer::Instance;
		renderer->CreateRenderStage(STAGE);
		renderer->AddPassToRenderStage(game->GetPreHUDRTSetterName(), STAGE);
		renderer->AddPassToRenderStage(game->GetDefaultPassName(), STAGE);
		ready = true;
	}

	~ScreenGame()
	{
		if (ready)
			NRenderer::Instance->DestroyRenderStage(STAGE);
	}

	// The television, or the flat picture, in a window of that size.
	void Show(bool television, int width, int height)
	{
		game->CRTSim = television;
		HalcyraGame::ConfigCallback_CRTSim();
		game->PostIntro();
		game->SetResolution(width, height);
	}

	static void Draw()
	{
		NRenderer* renderer = NRenderer::Instance;
		renderer->Begin();
		renderer->RenderAll(STAGE);
		renderer->End();
		glFinish();
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	bool ready = false;
};
} // namespace

static void BM_ScenePass(benchmark::State& state)
{
	static ScreenGame screen;
	if (!screen.ready)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	const bool television = state.range(0) == 0;
	const int width = (int)state.range(1);
	screen.Show(television, width, width == 1920 ? 1080 : 768);
	if (NRenderer::Instance->backBufferWidth != width)
	{
		state.SkipWithError("the display cannot hold the window");
		return;
	}
	// Once first, so that storage kept from frame to frame has grown.
	ScreenGame::Draw();
	const long before = AllocationCount();
	const double cpu = ProcessCPUSeconds();
	for (auto _ : state)
		ScreenGame::Draw();
	const double frames = static_cast<double>(state.iterations());
	state.counters["cpu_ms_per_frame"] = (ProcessCPUSeconds() - cpu) * 1000.0 / frames;
	state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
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
