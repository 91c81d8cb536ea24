// libFuzzer target: any bytes read as a sheet's animation file must be read or refused without
// fault, and a cell naming each animated tile read, or one past them, must answer its type.

#include "FuzzFiles.h"
#include "FuzzSheet.h"
#include "HalcyraWorld.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.ani", data, size);
	static HalcyraWorld world;
	if (world.sheets.count == 0)
		world.sheets.push(FuzzSheet());
	world.LoadAnimationsFile("input.ani", world.sheets[0], 0);
	for (unsigned int index = 0; index <= world.sheets[0].animatedTiles.count; ++index)
	{
		world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, 0, 0) =
		    HalcyraTile{(int32_t)index, 0, HalcyraTile::KIND_ANIMATED, 0};
		world.GetCellType(0, 0, 0, 0);
	}
	return 0;
}
