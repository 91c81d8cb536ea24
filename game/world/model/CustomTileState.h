#pragma once

#include <cstdint>

#include "NDefFileNode.h"
#include "NString.h"

// One look of a custom tile: the sheet cell it shows, with its own properties.
struct CustomTileState
{
	NString name;
	NString properties;
	NDefFileNode propertyNode;
	int32_t column = 0;
	int32_t row = 0;
};
