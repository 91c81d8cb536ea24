#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "HalcyraWorld.h"

// Collision types of a room's cells as room compilation and the player's checks ask for them: every
// cell of one room, and the cells one step outside it, which wrap into its eight neighbours. The
// rooms hold plain cells with a sprinkling of animated, custom and empty ones on a 16 x 16 sheet.
// Each pass reports its heap allocations, which must be none.

namespace
{
HalcyraTile MixedCell(int column, int row)
{
	const int pick = (column * 7 + row * 3) % 16;
	if (pick == 0)
		return HalcyraTile{0, 0, HalcyraTile::KIND_ANIMATED, 0};
	if (pick == 1)
		return HalcyraTile{0, 0, HalcyraTile::KIND_CUSTOM, 0};
	if (pick == 2)
		return HalcyraTile::None();
	return HalcyraTile{column % 16, row % 16, HalcyraTile::KIND_PLAIN, 0};
}

void FillWorld(HalcyraWorld& world)
{
	PerPaletteDatum sheet;
	sheet.collisionColumns = 16;
	sheet.collisionStride = 16;
	for (int cell = 0; cell < 256; ++cell)
		sheet.collision.push((uint8_t)(cell % 9));
	AnimatedTile animated;
	animated.frames.push(AnimatedTileFrame{3, 4});
	sheet.animatedTiles.push(animated);
	CustomTile custom;
	custom.states.push(CustomTileState());
	sheet.customTiles.push(custom);
	world.sheets.push(sheet);
	for (int x = -1; x <= 1; ++x)
	{
		for (int y = -1; y <= 1; ++y)
		{
			HalcyraRoom& room = world.rooms[x][y];
			for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
			{
				for (int row = 0; row < HalcyraRoom::ROWS; ++row)
					room.Cell(HalcyraRoom::BACKGROUND, column, row) = MixedCell(column, row);
			}
		}
	}
}

template <class Pass> void CountAllocations(benchmark::State& state, int cells, Pass pass)
{
	const long before = AllocationCount();
	for (auto _ : state)
		benchmark::DoNotOptimize(pass());
	state.counters["allocs_per_pass"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.SetItemsProcessed(state.iterations() * cells);
}
} // namespace

static void BM_CellTypesOfARoom(benchmark::State& state)
{
	HalcyraWorld world;
	FillWorld(world);
	CountAllocations(state, HalcyraRoom::CELLS,
	                 [&]()
	                 {
		                 int sum = 0;
		                 for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		                 {
			                 for (int row = 0; row < HalcyraRoom::ROWS; ++row)
				                 sum += world.GetCellType(0, 0, column, row);
		                 }
		                 return sum;
	                 });
}
BENCHMARK(BM_CellTypesOfARoom);

// The ring of cells around the room, each in a neighbouring room.
static void BM_CellTypesAroundARoom(benchmark::State& state)
{
	HalcyraWorld world;
	FillWorld(world);
	const int ring = 2 * (HalcyraRoom::COLUMNS + 2) + 2 * HalcyraRoom::ROWS;
	CountAllocations(state, ring,
	                 [&]()
	                 {
		                 int sum = 0;
		                 for (int column = -1; column <= HalcyraRoom::COLUMNS; ++column)
			                 sum += world.GetCellType(0, 0, column, -1) +
			                        world.GetCellType(0, 0, column, HalcyraRoom::ROWS);
		                 for (int row = 0; row < HalcyraRoom::ROWS; ++row)
			                 sum += world.GetCellType(0, 0, -1, row) +
			                        world.GetCellType(0, 0, HalcyraRoom::COLUMNS, row);
		                 return sum;
	                 });
}
BENCHMARK(BM_CellTypesAroundARoom);
