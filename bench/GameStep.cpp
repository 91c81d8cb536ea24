#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "GameStepScene.h"
#include "NBaseGame.h"
#include "NGameOctree.h"

// One game step of a side-view room as the game runs it: 60 blocking boxes, the player stand-in
// running and jumping, and 50 actors thrown about that fall, bounce, push and come to rest on the
// room and on each other, each body stepped through its physics in the game's call order. The
// heap allocations per step stay at 0 once the shared lists have grown.

static void BM_GameStep(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	{
		GameStepScene scene(*game);
		// Long enough for every list to grow and for the first throws to land.
		for (int i = 0; i < 600; ++i)
		{
			scene.Step();
		}
		const long before = AllocationCount();
		for (auto _ : state)
		{
			scene.Step();
		}
		state.counters["allocs_per_step"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	}
	delete NGameOctree::Instance;
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);
