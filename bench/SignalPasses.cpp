#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "NRenderer.h"
#include "ProcessCPU.h"

// The console signal passes alone, as the game sets them up: the NTSC look-up pass from "Clean
// Frame" into "NTSC Frame" and the composite pass from it into a composite frame, 256 x 224 each,
// drawn through a render stage of just those two (and of each alone) and finished with glFinish. Frames per
// second, the CPU time of the whole process per frame (Mesa's software GL draws on its own threads) and the
// heap allocations per frame. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
// A stage of both passes, and one of each alone.
const NHashedString STAGES[] = {NHashedString("Signal Passes"), NHashedString("NTSC Pass Alone"),
                                NHashedString("Composite Pass Alone")};
const char* const PASSES[][2] = {
    {"NTSC Pass", "Composite Pass"}, {"NTSC Pass", nullptr}, {"Composite Pass", nullptr}};

class SignalGame
{
public:
	SignalGame()
	    : application(
	          new HalcyraGame(), "Quintarra",
	          "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\nVSync: false\r\n")
	{
		HalcyraGame* game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->ntscQuad)
			return;
		NRenderer* renderer = NRenderer::Instance;
		for (int stage = 0; stage < 3; ++stage)
		{
			renderer->CreateRenderStage(STAGES[stage]);
			for (const char* pass : PASSES[stage])
			{
				if (pass)
					renderer->AddPassToRenderStage(NHashedString(pass), STAGES[stage]);
			}
		}
		ready = true;
	}

	~SignalGame()
	{
		if (!ready)
			return;
		for (const NHashedString& stage : STAGES)
			NRenderer::Instance->DestroyRenderStage(stage);
	}

	static void Draw(NHashedString stage)
	{
		NRenderer* renderer = NRenderer::Instance;
		renderer->Begin();
		renderer->RenderAll(stage);
		renderer->End();
		glFinish();
	}

	BenchApplication application;
	bool ready = false;
};
} // namespace

static void BM_SignalPasses(benchmark::State& state)
{
	static SignalGame signal;
	if (!signal.ready)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	const NHashedString stage = STAGES[state.range(0)];
	// Once first, so that storage kept from frame to frame has grown.
	SignalGame::Draw(stage);
	const long before = AllocationCount();
	const double cpu = ProcessCPUSeconds();
	for (auto _ : state)
		SignalGame::Draw(stage);
	const double frames = static_cast<double>(state.iterations());
	state.counters["cpu_ms_per_frame"] = (ProcessCPUSeconds() - cpu) * 1000.0 / frames;
	state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
	state.SetItemsProcessed(state.iterations());
}
// 0: both passes; 1: the NTSC pass alone; 2: the composite pass alone.
BENCHMARK(BM_SignalPasses)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
