#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCount.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"

// One game pass of the subroutine manager over 100 running timed subroutines of priorities 0 to
// 99, each skippable at once, so that every update asks the engine's "GameTimeSubs" controls for
// a skip press (none is held) besides counting its time. Every allocation of the program is
// counted; a pass makes none.

static void BM_GamePassOver100Subroutines(benchmark::State& state)
{
	NBaseGame* game = NBaseGame::GetInstance();
	NControlConfig* registry = NControlConfig::GetInstance();
	game->CreateControls();
	game->SetUpDefaultControlBindings();
	NSubroutineMgr* manager = NSubroutineMgr::GetInstance();
	for (int i = 0; i < 100; ++i)
	{
		NTimedSubroutine* timed = new NTimedSubroutine();
		timed->skipAfter = 0.0f;
		timed->confirmWindow = 0.0f;
		manager->RunSubroutine(timed, NHashedString(("Sub " + std::to_string(i)).c_str()), (i * 37) % 100);
	}
	const float step = 1.0f / 64.0f;
	float time = 0.0f;
	auto pass = [&]
	{
		time += step;
		registry->Tick(step, time, NControlPass_GameStep);
		manager->Update_Game(time, step);
	};
	pass();
	const long before = AllocationCount();
	for (auto _ : state)
	{
		pass();
	}
	state.counters["allocs_per_pass"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	if (manager->records.count != 100)
	{
		state.SkipWithError("a subroutine ended");
	}
	delete manager;
	delete registry;
	NInputHandler::DestroyInstance();
	delete game;
}
BENCHMARK(BM_GamePassOver100Subroutines);
