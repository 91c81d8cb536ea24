#pragma once

#include <cstdint>

#include "EdgeTransition.h"
#include "HalcyraTile.h"
#include "NUtilVector.h"

// One room of the world: two layers of 32 x 28 tiles, stored column by column inline, four exits
// and the entity instances created when it is entered. A new room is all zero: every cell shows
// sheet cell (0, 0) of sheet 0, so only rooms a map file fills should be made.
class HalcyraRoom
{
public:
	static constexpr int COLUMNS = 32;
	static constexpr int ROWS = 28;
	static constexpr int CELLS = COLUMNS * ROWS;

	static constexpr int BACKGROUND = 0;
	static constexpr int FOREGROUND = 1;

	static constexpr int EXIT_TOP = 0;
	static constexpr int EXIT_BOTTOM = 1;
	static constexpr int EXIT_LEFT = 2;
	static constexpr int EXIT_RIGHT = 3;
	static constexpr int EXITS = 4;

	HalcyraTile layers[2][CELLS] = {};
	EdgeTransition exits[EXITS];
	NUtilVector<int32_t> entityIds;
	// Ids a room may hold, over all records of it: each becomes an entity when the room is entered.
	static constexpr int32_t MAX_ENTITIES = 1024;

	static constexpr int CellIndex(int column, int row) { return column * ROWS + row; }

	HalcyraTile& Cell(int layer, int column, int row) { return layers[layer][CellIndex(column, row)]; }
	const HalcyraTile& Cell(int layer, int column, int row) const
	{
		return layers[layer][CellIndex(column, row)];
	}

	// The one room that stands for every missing room: all cells empty, default exits, no ids.
	static const HalcyraRoom& Missing();
};
