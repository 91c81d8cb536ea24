#pragma once

#include "CustomTileState.h"
#include "NDefFileNode.h"
#include "NString.h"
#include "NUtilVector.h"
#include "POINT.h"

// A sheet tile whose look and collision follow the game's state: the game chooses one of its
// states each time the tile is resolved.
struct CustomTile
{
	NString name;
	NString properties;
	NDefFileNode propertyNode;
	NUtilVector<CustomTileState> states;

	// The sheet cell of the state at index; (-1, -1), which names no sheet cell, when the tile has
	// no such state.
	POINT StateCell(unsigned int index) const
	{
		if (index >= states.count)
			return POINT{-1, -1};
		return POINT{states[index].column, states[index].row};
	}
};
