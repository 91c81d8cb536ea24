// libFuzzer target: any bytes read as a sheet's custom-tile file must be read or refused without
// fault, its property texts parsed whatever they hold, and the game must choose a state for each
// tile read, also through a cell naming it, or one past them.

#include "FuzzFiles.h"
#include "FuzzSheet.h"
#include "HalcyraGame.h"
#include "HalcyraWorld.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.cus", data, size);
	static HalcyraGame game;
	static HalcyraWorld world;
	if (world.sheets.count == 0)
	{
		NCore::Instance = &game;
		world.sheets.push(FuzzSheet());
	}
	world.LoadCustomsFile("input.cus", world.sheets[0]);
	for (unsigned int index = 0; index <= world.sheets[0].customTiles.count; ++index)
	{
		world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, 0, 0) =
		    HalcyraTile{(int32_t)index, 0, HalcyraTile::KIND_CUSTOM, 0};
		world.GetCellType(0, 0, 0, 0);
	}
	return 0;
}
