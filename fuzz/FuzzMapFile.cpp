// libFuzzer target: any bytes read as a map file must be read or refused without fault, and every
// cell of every room read must answer its cell type, also wrapped into its neighbours. The
// minimap's seeding walks the same file into its collections, each instance counted once.

#include "FuzzFiles.h"
#include "FuzzSheet.h"
#include "HalcyraWorld.h"
#include "MinimapComponent.h"

#include <cstdint>

namespace
{
// Sheets the fuzzed cells index: a small grid, an animated tile and a custom tile on sheet 0.
void AddSheets(HalcyraWorld& world)
{
	PerPaletteDatum sheet = FuzzSheet();
	AnimatedTile animated;
	animated.frames.push(AnimatedTileFrame{3, 3});
	sheet.animatedTiles.push(animated);
	CustomTile custom;
	custom.states.push(CustomTileState());
	sheet.customTiles.push(custom);
	world.sheets.push(sheet);
}

// Seeds the map's collections; an instance listed twice in one collection is a fault.
void SeedMinimap()
{
	static MinimapComponent minimap;
	minimap.roomInstances.clear();
	minimap.collectionInstances.clear();
	minimap.SeedMinimapFromMap("input.map", "Map");
	for (auto* collection = minimap.collectionInstances.first(); collection; collection = collection->next())
	{
		const NUtilVector<MinimapComponent::EntityInstance>& ids = collection->entry.value;
		for (unsigned int i = 0; i < ids.count; ++i)
			for (unsigned int j = i + 1; j < ids.count; ++j)
				if (ids[i] == ids[j])
					__builtin_trap();
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.map", data, size);
	static HalcyraWorld world;
	if (world.sheets.count == 0)
		AddSheets(world);
	world.OpenMapFile("input.map");
	for (auto* column = world.rooms.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
		{
			for (int x = -1; x <= HalcyraRoom::COLUMNS; ++x)
			{
				for (int y = -1; y <= HalcyraRoom::ROWS; ++y)
				{
					world.GetCellType(column->entry.key, room->entry.key, x, y);
					world.GetCellTypeForAnaglyph({column->entry.key, room->entry.key}, {x, y}, true);
				}
			}
		}
	}
	SeedMinimap();
	return 0;
}
