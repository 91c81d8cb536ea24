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

	// The sheet cell of the state at index. A tile chosen into a state it lacks shows its default
	// state; a tile without states names no sheet cell, (-1, -1), so it is empty.
	POINT StateCell(unsigned int index) const
	{
		if (states.count == 0)
			return POINT{-1, -1};
		const CustomTileState& state = states[index < states.count ? index : 0];
		return POINT{state.column, state.row};
	}
};
