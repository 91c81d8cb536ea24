#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "BenchDialog.h"
#include "HalcyraGame.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NTickableBase.h"
#include "Player.h"

// One frame of the dialog box as the player's commit step makes it: the reveal step, then the box
// measured, a page of three lines and two choices queued in the game's in-game font, the prompt and
// the backdrop placed; then the font's queue emptied as the next frame does. With the heap
// allocations made per frame, which should be none once the prompt and the page are built. Needs a
// display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
const char* const Conversation =
    "<DialogProvider><Option Text='FPS' File='General'/><Option Text='RM_Rec' File='General'/>"
    "<Dialog Text='The lantern keeps your place.\\nThe stone takes you home.\\nChoose your road.' "
    "NoLoc='true'/></DialogProvider>";
} // namespace

static void BM_DialogBoxFrame(benchmark::State& state)
{
	static BenchApplication application(new HalcyraGame(), "Quintarra",
	                                    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\n"
	                                    "HeightWindowed: 480\r\nVSync: false\r\n");
	HalcyraGame* game = static_cast<HalcyraGame*>(application.game);
	if (!application.Drawing() || !game->player || !game->GetDefaultInGameFont())
	{
		state.SkipWithError("no window, player or in-game font");
		return;
	}
	NDialogConsumerComponent* consumer = OpenBenchDialog(*game->player, Conversation);
	if (!consumer)
	{
		state.SkipWithError("the player cannot talk");
		return;
	}
	NFont* font = game->GetDefaultInGameFont();
	const auto frame = [&]()
	{
		consumer->Tick();
		consumer->Render(0);
		font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	};
	for (int warm = 0; warm < 3; ++warm)
		frame();
	const long before = AllocationCount();
	for (auto _ : state)
		frame();
	state.counters["allocs_per_frame"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.counters["choices"] = (double)consumer->GetOptions().count;
	consumer->CloseDialog();
}
BENCHMARK(BM_DialogBoxFrame);
