#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "LineDefMerger.h"
#include "RoomFaces.h"

// Entering a room: HalcyraGame::CompileRoom over a dense 4 x 2 scroll region (floors, one-way
// platforms, water and toxic pools, animated and custom tiles) and over one checkerboard room, the
// worst case for faces; and the merge of those rooms' faces alone. Then each room of the sample
// campaign entered as play enters it: its compile and the creation of its entities, with the first
// entry, which reads the room's definitions from the pack, reported apart. Each reports its heap
// allocations. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do): the compile builds the
// world meshes.

namespace
{
// Sheet cell (t, 0) has collision type t; cell (9, 0) is an animated tile's frame, (10, 0) a
// custom tile's state, both solid.
PerPaletteDatum TypeSheet()
{
	PerPaletteDatum sheet;
	sheet.collisionColumns = 11;
	sheet.collisionStride = 1;
	for (uint8_t type = 0; type < 9; ++type)
		sheet.collision.push(type);
	sheet.collision.push(TILE_SOLID);
	sheet.collision.push(TILE_SOLID);
	AnimatedTile animated;
	animated.frames.push(AnimatedTileFrame{9, 0});
	animated.period = 0.5f;
	sheet.animatedTiles.push(animated);
	CustomTile custom;
	CustomTileState state;
	state.column = 10;
	custom.states.push(state);
	custom.states.push(state);
	sheet.customTiles.push(custom);
	return sheet;
}

HalcyraTile Typed(int type)
{
	return type == 0 ? HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0}
	                 : HalcyraTile{type, 0, HalcyraTile::KIND_PLAIN, 0};
}

// Floors every seven rows with gaps, platforms between, a pool in each room's lower half, and
// animated and custom tiles along the floors.
HalcyraTile DenseCell(int x, int column, int row)
{
	if (row % 7 == 6)
	{
		if ((column + x) % 9 == 4)
			return Typed(0);
		if (column % 8 == 2)
			return HalcyraTile{0, 0, HalcyraTile::KIND_ANIMATED, 0};
		if (column % 8 == 5)
			return HalcyraTile{0, 0, HalcyraTile::KIND_CUSTOM, 0};
		return Typed(column % 5 == 0 ? TILE_ICY : TILE_SOLID);
	}
	if (row % 7 == 3 && column % 10 < 4)
		return Typed(TILE_ONE_WAY);
	if (row >= 21 && column >= 8 && column < 24)
		return Typed((column + x) % 2 ? TILE_WATER : TILE_TOXIC_WATER);
	return Typed(0);
}

HalcyraTile CheckerCell(int, int column, int row)
{
	return Typed((column + row) % 2 ? TILE_SOLID : 0);
}

void Fill(HalcyraWorld& world, RECT rooms, HalcyraTile (*cell)(int, int, int))
{
	world.Reset();
	world.sheets.clear();
	world.sheets.push(TypeSheet());
	world.scrollRegions.clear();
	for (int x = rooms.left; x < rooms.right; ++x)
	{
		for (int y = rooms.top; y < rooms.bottom; ++y)
		{
			HalcyraRoom& room = world.rooms[x][y];
			for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
			{
				for (int row = 0; row < HalcyraRoom::ROWS; ++row)
				{
					room.Cell(HalcyraRoom::BACKGROUND, column, row) = cell(x, column, row);
					room.Cell(HalcyraRoom::FOREGROUND, column, row) = Typed(0);
				}
			}
		}
	}
	ScrollRegion region;
	region.left = rooms.left;
	region.top = rooms.top;
	region.right = rooms.right;
	region.bottom = rooms.bottom;
	world.scrollRegions.push(region);
	world.currentRoomX = rooms.left + 1 < rooms.right ? rooms.left + 1 : rooms.left;
	world.currentRoomY = rooms.top;
}

const RECT DENSE{0, 0, 4, 2};
const RECT CHECKER{0, 0, 1, 1};

HalcyraGame* Game()
{
	static BenchApplication application(
	    new HalcyraGame(), "Quintarra",
	    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n");
	return application.Drawing() ? static_cast<HalcyraGame*>(application.game) : nullptr;
}

// The game with the sample campaign selected, as a new game starts it.
HalcyraGame* SampleCampaign()
{
	static HalcyraGame* const game = []
	{
		HalcyraGame* started = Game();
		if (started)
			started->OnSelectedCampaign("KRV.vdd", false, true);
		return started && started->campaignMaps.count > 0 ? started : nullptr;
	}();
	return game;
}

struct SampleRoom
{
	const char* map;
	int x;
	int y;
};

// The rooms of content/Halcyra/CAMPAIGN.md.
const SampleRoom SAMPLE_ROOMS[] = {{"Overworld Map", 0, 0}, {"Overworld Map", 1, 0}, {"Ice World", 0, 0},
                                   {"Ice World", 1, 0},     {"Ice World", 2, 0}};

double Milliseconds(std::chrono::steady_clock::duration time)
{
	return std::chrono::duration<double, std::milli>(time).count();
}

void Compile(benchmark::State& state, RECT rooms, HalcyraTile (*cell)(int, int, int))
{
	HalcyraGame* game = Game();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	Fill(game->world, rooms, cell);
	const long before = AllocationCount();
	for (auto _ : state)
	{
		game->CompileRoom();
		// Nothing creates the queued instances here.
		game->pendingInstances.clear();
	}
	state.counters["allocs_per_compile"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void Merge(benchmark::State& state, RECT rooms, HalcyraTile (*cell)(int, int, int))
{
	HalcyraWorld world;
	Fill(world, rooms, cell);
	NUtilVector<HalcyraLineDef> faces;
	RoomFaces::AppendRegion(world, rooms, POINT{world.currentRoomX, world.currentRoomY}, faces);
	for (auto _ : state)
	{
		NUtilVector<HalcyraLineDef> lines(faces);
		const auto start = std::chrono::steady_clock::now();
		LineDefMerger::Merge(lines);
		state.SetIterationTime(
		    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		benchmark::DoNotOptimize(lines.count);
	}
	NUtilVector<HalcyraLineDef> merged(faces);
	LineDefMerger::Merge(merged);
	state.counters["faces"] = (double)faces.count;
	state.counters["merged"] = (double)merged.count;
}
} // namespace

static void BM_CompileDenseRegion(benchmark::State& state)
{
	Compile(state, DENSE, DenseCell);
}
BENCHMARK(BM_CompileDenseRegion)->Unit(benchmark::kMillisecond);

static void BM_CompileCheckerboardRoom(benchmark::State& state)
{
	Compile(state, CHECKER, CheckerCell);
}
BENCHMARK(BM_CompileCheckerboardRoom)->Unit(benchmark::kMillisecond);

static void BM_MergeDenseRegion(benchmark::State& state)
{
	Merge(state, DENSE, DenseCell);
}
BENCHMARK(BM_MergeDenseRegion)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_MergeCheckerboardRoom(benchmark::State& state)
{
	Merge(state, CHECKER, CheckerCell);
}
BENCHMARK(BM_MergeCheckerboardRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The map is read again first, so that the first entry finds the room as play first finds it.
static void BM_EnterSampleRoom(benchmark::State& state, SampleRoom room)
{
	HalcyraGame* game = SampleCampaign();
	if (!game)
	{
		state.SkipWithError("no OpenGL window, or no sample campaign in the pack");
		return;
	}
	game->world.ClearMapData();
	game->LoadMap(room.map);
	game->world.currentRoomX = room.x;
	game->world.currentRoomY = room.y;
	const auto enter = [game]
	{
		game->CompileRoom();
		game->PostTransitionCreateEntities(false);
	};
	const auto firstStart = std::chrono::steady_clock::now();
	enter();
	state.counters["first_entry_ms"] = Milliseconds(std::chrono::steady_clock::now() - firstStart);
	const long before = AllocationCount();
	for (auto _ : state)
		enter();
	state.counters["allocs_per_entry"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.counters["entities"] = (double)game->dynamicEntities.count;
}

namespace
{
const bool SAMPLE_ROOMS_REGISTERED = []
{
	for (const SampleRoom& room : SAMPLE_ROOMS)
	{
		const std::string name =
		    std::string("BM_EnterSampleRoom/") + room.map + " (" + std::to_string(room.x) + ", " +
		    std::to_string(room.y) + ")";
		benchmark::RegisterBenchmark(name.c_str(), BM_EnterSampleRoom, room)->Unit(benchmark::kMillisecond);
	}
	return true;
}();
} // namespace
