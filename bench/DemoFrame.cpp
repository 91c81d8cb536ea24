#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "NFont.h"
#include "NStreamMgr.h"
#include "NTickableBase.h"

// The game's update_engine in demo mode: the composite frames swapped in "Composite Pass" and
// in its three materials, the engine's statistics, hotkeys and controls, the demo hashtag
// measured and queued in the engine's default font and the demo keys read; then the queue
// emptied as the engine tick does at the start of the next frame. With the heap allocations made
// per call. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
// The game in demo mode with the engine's default font as its hashtag font; the composite pass,
// frames and materials are the game's own.
class DemoGame
{
public:
	DemoGame()
	    : application(new HalcyraGame(), "Quintarra",
	                  "DemoMode: true\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\n"
	                  "HeightWindowed: 480\r\nVSync: false\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing())
			return;
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
		font = new NFont();
		font->LoadMapping("Font_Tahoma_8_256.uv");
		ownFont = game->hashtagFont;
		game->hashtagFont = font;
	}

	// The game's own font goes back for its shut-down.
	~DemoGame()
	{
		game->hashtagFont = ownFont;
		delete font;
	}

	void UpdateEngine()
	{
		game->update_engine();
		font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	NFont* font = nullptr;
	NFont* ownFont = nullptr;
};
} // namespace

static void BM_DemoUpdateEngine(benchmark::State& state)
{
	static DemoGame demo;
	if (!demo.font)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	// Once first, so that storage kept from call to call has grown.
	demo.UpdateEngine();
	const long before = AllocationCount();
	for (auto _ : state)
		demo.UpdateEngine();
	const long made = AllocationCount() - before;
	state.counters["allocs_per_call"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DemoUpdateEngine)->Unit(benchmark::kMicrosecond);
