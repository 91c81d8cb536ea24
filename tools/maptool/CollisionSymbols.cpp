/*
 * Maps collision types to characters and back, a type being the character's position in SYMBOLS.
 */
#include "CollisionSymbols.h"

#include <cstring>

namespace
{
// Indexed by HalcyraTileType, TILE_EMPTY to TILE_SILENT_WALL_HUG.
const char SYMBOLS[] = ".#^-~=%NQ";
} // namespace

bool CollisionSymbols::Type(int symbol, uint8_t& type)
{
	// strchr narrows its argument to char, so 0x123 would pass as '#', and 0 would match the
	// terminator.
	const char* const found = symbol > 0 && symbol < 0x80 ? strchr(SYMBOLS, symbol) : nullptr;
	if (!found)
		return false;
	type = (uint8_t)(found - SYMBOLS);
	return true;
}

char CollisionSymbols::Symbol(uint8_t type)
{
	return type < strlen(SYMBOLS) ? SYMBOLS[type] : 0;
}

const char* CollisionSymbols::All()
{
	return SYMBOLS;
}
