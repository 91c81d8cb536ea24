#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "FrameQuad.h"
#include "HalcyraGame.h"
#include "MinimapComponent.h"
#include "NLogicCore.h"
#include "Player.h"

// Whole frames of the game in a room of the shipped minimap "Ice World", recorded, in a 640 x 480
// window: the minimap in its corner with its prompt, then the full map open over the picture, and
// for comparison the same frame with ShowMinimap off. Each reports its heap allocations per frame.
// Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
class MapGame
{
public:
	MapGame()
	    : application(new HalcyraGame(), "Quintarra",
	                  "[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\n"
	                  "VSync: false\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->player)
			return;
		HalcyraWorld& world = game->world;
		world.Reset();
		world.rooms[0][0];
		world.scrollRegions.clear();
		world.minimapName = "Ice World";
		game->CompileRoom();
		game->pendingInstances.clear();
		game->RunFrame();
		const MinimapComponent* minimap = game->player->GetComponent<MinimapComponent>();
		ready = game->minimapActive && minimap && minimap->discoveredRooms.count > 0;
	}

	void ShowFullMap(bool shown)
	{
		if (shown)
			NLogicCore::Action(NString("fullmaphack"), NHandle(), NHandle());
		else
			for (int quad : {HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
				game->featureQuads[quad]->visible = false;
	}

	void ShowMinimap(bool shown)
	{
		game->ShowMinimap = shown;
		HalcyraGame::ConfigCallback_Minimap();
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	bool ready = false;
};

MapGame& Game()
{
	static MapGame map;
	return map;
}

void Frames(benchmark::State& state, bool minimap, bool fullMap)
{
	MapGame& map = Game();
	if (!map.ready)
	{
		state.SkipWithError("no OpenGL window or no minimap");
		return;
	}
	map.ShowMinimap(minimap);
	map.ShowFullMap(fullMap);
	// A second of frames first, so that storage kept from frame to frame has grown.
	for (int i = 0; i < 60; ++i)
		map.game->RunFrame();
	const long before = AllocationCount();
	for (auto _ : state)
		map.game->RunFrame();
	state.counters["allocs_per_frame"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
} // namespace

static void BM_FrameWithoutMinimap(benchmark::State& state)
{
	Frames(state, false, false);
}
BENCHMARK(BM_FrameWithoutMinimap)->Unit(benchmark::kMillisecond);

static void BM_FrameWithMinimap(benchmark::State& state)
{
	Frames(state, true, false);
}
BENCHMARK(BM_FrameWithMinimap)->Unit(benchmark::kMillisecond);

static void BM_FrameWithFullMap(benchmark::State& state)
{
	Frames(state, true, true);
}
BENCHMARK(BM_FrameWithFullMap)->Unit(benchmark::kMillisecond);
