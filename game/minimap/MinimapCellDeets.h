#pragma once

#include <cstdint>

// One discovered room of a minimap: how many gems it holds and how many of them are taken, as
// last counted.
struct MinimapCellDeets
{
	int32_t collected = 0;
	int32_t total = 0;
};
