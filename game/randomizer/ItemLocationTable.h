#pragma once

#include <cstdint>

#include "MappedRandomOpportunity.h"
#include "NString.h"

// The item locations of the main campaign, built into the program. A row names a location and, at
// once, the item that location holds in the unrandomized game. Rows 0 to 16 are the key items, each
// supplying one requirement bit; the rest are the other items. The order is part of the roll: a seed
// gives its placements only with exactly this order.
class ItemLocationTable
{
public:
	static constexpr int ROWS = 160;
	static constexpr int KEY_ITEMS = 17;
	static constexpr int MIRRORS = 3;

	// The row's eight lower-case hexadecimal digits, as they stand in its file name.
	static const char* Digits(int row);
	// The row's key as typed: "tier2" and "tier1" for the two slots of the shop, else empty.
	static const char* Key(int row);
	// "KRV_EntInst_<digits>.ndd" with the row's key.
	static MappedRandomOpportunity Location(int row);
	// Key item rows only: the name shown in the critical path and the bit the item supplies.
	static const char* ItemName(int row);
	static uint32_t ItemBit(int row);
	// A shop that mirrors the slots of the shop of rows 9 and 10: its slot of the given key.
	static MappedRandomOpportunity Mirror(int mirror, const char* key);
	static NString FileName(const char* digits);

	// The rows the roll singles out.
	static constexpr int SPRINGHEEL_BOOTS = 2;
	static constexpr int SPIDER_GLOVES = 3;
	static constexpr int STEELSKIN_CATALYST = 8;
	static constexpr int UNDERWORLD_TICKET = 9;
	static constexpr int SHOP_TIER1 = 10;
	static constexpr int HEART_PIECE_6 = 16;
};
