#pragma once

#include <cstdint>

// The characters of a sheet's collision grid, one per collision type a sheet stores:
// . empty, # solid, ^ deadly, - one-way, ~ water, = icy, % toxic water, N no wall hug, Q silent
// wall hug.
class CollisionSymbols
{
public:
	// The type a character stands for; false for a character that stands for none.
	static bool Type(int symbol, uint8_t& type);
	// The character of a type; 0 for a type no sheet stores.
	static char Symbol(uint8_t type);
	// The characters in order of type, for messages.
	static const char* All();
};
