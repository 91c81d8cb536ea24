#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "Ghost.h"
#include "HalcyraGame.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The raced ghost's commit phase: the ghost asks the player's speedrun component to place it over
// a recording of 6,000 samples (ten minutes of a run at its busiest sampling), the course time
// advancing a 1/60 s frame each time, from the start to the end of the recording and round again.
// The search for the pair around the time goes from the last pair used to the end, so a frame
// costs most early in a long ghost. Reports the heap allocations per frame (none expected). The
// game object is the core but not started: no window is needed.

namespace
{
constexpr int SAMPLES = 6000;
constexpr float SAMPLE_STEP = 0.1f;
constexpr float FRAME = 1.0f / 60.0f;

void BM_GhostSetUp(benchmark::State& state)
{
	HalcyraGame game;
	NCore::Instance = &game;
	{
		Player player;
		game.player = &player;
		SpeedrunComponent& speedrun = *player.GetComponent<SpeedrunComponent>();
		speedrun.SetProps(true, true, NHashedString("Dash"));
		for (int i = 0; i < SAMPLES; ++i)
		{
			GhostSample sample;
			sample.time = (float)i * SAMPLE_STEP;
			sample.roomX = i / 600;
			sample.x = (float)(i % 600) * 0.4f;
			sample.y = 150.0f - (float)(i % 7);
			sample.facing = i % 50 < 25 ? 2 : 1;
			speedrun.playbackSamples.push(sample);
		}
		game.world.currentRegion = RECT{0, 0, SAMPLES / 600, 1};
		Ghost& ghost = *speedrun.ghost;
		const float end = (float)SAMPLES * SAMPLE_STEP;
		const auto frame = [&]
		{
			speedrun.elapsed += FRAME;
			if (speedrun.elapsed >= end)
			{
				speedrun.elapsed = 0.0f;
				speedrun.playbackCursor = 0;
			}
			ghost.Tick_CommitUpdate(FRAME, NTickGroup_Game);
		};
		frame();
		const long before = AllocationCount();
		for (auto _ : state)
			frame();
		state.counters["allocs_per_frame"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
		state.counters["ghost_x"] = ghost.GetComponent<NSpatialComponent>()->currentState.position.x;
		speedrun.SetProps(false, false, NHashedString());
		game.player = nullptr;
	}
	NCore::Instance = nullptr;
}
BENCHMARK(BM_GhostSetUp)->Unit(benchmark::kMicrosecond);
} // namespace
