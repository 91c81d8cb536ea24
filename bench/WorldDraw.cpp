#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "DynWorldEntity.h"
#include "DynWorldMesh.h"
#include "HalcyraGame.h"
#include "NRenderableComponent.h"
#include "WorldEntity.h"
#include "WorldMaterial.h"

// The world's tile meshes in whole frames of the game: both layers of a 2 x 1 scroll region full of
// plain tiles and 300 animated tiles, built into the game's two world entities, drawn through the room camera
// into the 256 x 224 "Clean Frame" and from there through the picture path into a 1920 x 1080 window. Needs a
// display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
const int ANIMATED = 300;

class WorldScene
{
public:
	WorldScene()
	    : application(new HalcyraGame(), "Quintarra",
	                  "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\nHeightWindowed: 1080\r\n"
	                  "VSync: false\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->worldEntity || !game->dynWorldEntity)
			return;
		MakeWorld();
		Build();
		const auto* material = dynamic_cast<WorldMaterial*>(
		    game->worldEntity->renderables->GetRenderableByName(NHashedString("Mesh1Back"))->material);
		ready = material && material->defaultTechnique != nullptr;
	}

	// Both layers of both rooms: plain tiles everywhere, the animated ones on the background.
	void MakeWorld()
	{
		HalcyraWorld& world = game->world;
		PerPaletteDatum sheet;
		sheet.uScale = sheet.vScale = 1.0f / 8.0f;
		AnimatedTile tile;
		for (int frame = 0; frame < 4; ++frame)
			tile.frames.push(AnimatedTileFrame{0, 0});
		tile.period = 0.5f;
		tile.randomPhase = 1;
		sheet.animatedTiles.push(tile);
		world.sheets.push(sheet);
		int placed = 0;
		for (int x = 0; x < 2; ++x)
		{
			HalcyraRoom& room = world.rooms[x][0];
			for (int c = 0; c < HalcyraRoom::COLUMNS; ++c)
				for (int r = 0; r < HalcyraRoom::ROWS; ++r)
				{
					const bool animate = placed < ANIMATED && (c + r) % 3 == 0;
					placed += animate ? 1 : 0;
					room.Cell(HalcyraRoom::BACKGROUND, c, r) =
					    HalcyraTile{0, 0, animate ? HalcyraTile::KIND_ANIMATED : HalcyraTile::KIND_PLAIN, 0};
				}
		}
	}

	void SetVisible(bool shown)
	{
		game->worldEntity->ToggleVisFromGame(shown);
		game->dynWorldEntity->ToggleVisFromGame(shown);
	}

	// What a room compilation does for the region's meshes.
	void Build() { game->ConstructWorldMeshes(NUtilVector<HalcyraLineDef>(), game->world, RECT{0, 0, 2, 1}); }

	// The animated tiles the current background mesh placed.
	unsigned int AnimatedTiles() const
	{
		const NHashedString name = game->dynWorldEntity->meshes.currentBack;
		return static_cast<DynWorldMesh*>(game->dynWorldEntity->renderables->GetRenderableByName(name))
		    ->Tiles()
		    .count;
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	bool ready = false;
};

WorldScene& Scene()
{
	static WorldScene scene;
	return scene;
}
} // namespace

// With the argument 0 the meshes are hidden: the frame without them, for the difference in time
// and allocations that they make.
static void BM_WorldFrame(benchmark::State& state)
{
	WorldScene& scene = Scene();
	if (!scene.ready)
	{
		state.SkipWithError("no OpenGL window or no world effect");
		return;
	}
	// Without them the frame would not measure what it says.
	if (scene.AnimatedTiles() != ANIMATED || !WorldMaterial::AtlasLoaded())
	{
		state.SkipWithError("the scene draws fewer than its 300 animated tiles");
		return;
	}
	scene.SetVisible(state.range(0) != 0);
	scene.game->RunFrame();
	const long before = AllocationCount();
	for (auto _ : state)
		scene.game->RunFrame();
	state.counters["allocs_per_frame"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.counters["animated_tiles"] = (double)scene.AnimatedTiles();
}
BENCHMARK(BM_WorldFrame)->ArgName("meshes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A room compilation's share: both layers of the region rebuilt.
static void BM_WorldRebuild(benchmark::State& state)
{
	WorldScene& scene = Scene();
	if (!scene.ready)
	{
		state.SkipWithError("no OpenGL window or no world effect");
		return;
	}
	for (auto _ : state)
		scene.Build();
}
BENCHMARK(BM_WorldRebuild)->Unit(benchmark::kMillisecond);
