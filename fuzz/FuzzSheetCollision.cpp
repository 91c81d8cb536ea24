// libFuzzer target: any bytes read as a sheet's collision file must be read or refused without
// fault, and the sheet cells of the grid read (up to 256 each way), and the cells just outside
// them, must answer their type.

#include "FuzzFiles.h"
#include "HalcyraWorld.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.col", data, size);
	static HalcyraWorld world;
	PerPaletteDatum sheet;
	world.LoadCollisionFile("input.col", sheet);
	// A grid without rows may claim any number of columns, and one without columns any stride.
	const int32_t columns = std::min(sheet.collisionColumns, 256);
	const int32_t rows = std::min(sheet.collisionStride, 256);
	for (int32_t column = -1; column <= columns; ++column)
	{
		for (int32_t row = -1; row <= rows; ++row)
			sheet.CellType(column, row);
	}
	return 0;
}
