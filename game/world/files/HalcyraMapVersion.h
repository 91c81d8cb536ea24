#pragma once

#include <cstdint>

#include "HalcyraRoom.h"

// The version of a map file and the layout it decides. A field that came with version a.b is in
// every file of version at least a.b: a higher number, or the same number and a revision of at
// least b.
struct HalcyraMapVersion
{
	static constexpr int64_t RESERVED_HEADER_BYTES = 8;
	static constexpr int64_t ENTITY_VALUE_BYTES = 8;
	static constexpr int64_t EXTRA_ENTITY_BYTES = 8;
	static constexpr int64_t LEGACY_BLOCK_BYTES = 3072;

	// An exit's flags: which of its optional fields follow, in this order. The door has no data.
	static constexpr uint8_t EXIT_HAS_ROOM = 0x01;
	static constexpr uint8_t EXIT_HAS_MAP = 0x02;
	static constexpr uint8_t EXIT_HAS_TARGET = 0x04;
	static constexpr uint8_t EXIT_HAS_POSITION = 0x08;
	static constexpr uint8_t EXIT_DOOR = 0x10;

	uint8_t number = 3;
	uint8_t revision = 4;

	bool AtLeast(int a, int b) const { return number > a || (number == a && revision >= b); }

	// Region colour and metadata.
	bool HasRegionColour() const { return AtLeast(3, 1); }
	bool HasSheetByte() const { return AtLeast(3, 2); }
	bool HasExtraEntityBytes() const { return AtLeast(3, 3); }
	bool HasThirdEntityBlock() const { return AtLeast(3, 4); }
	// Only files of version number 2 carry the block after the last room.
	bool HasLegacyBlock() const { return number == 2; }

	int CellBytes() const { return HasSheetByte() ? 4 : 3; }
	int EntityBlocks() const { return HasThirdEntityBlock() ? 3 : 2; }

	// The fewest bytes each record can take (strings empty, no optional exit fields), which bounds
	// what a count can honestly ask for.
	int64_t SmallestEntity() const
	{
		return 4 * EntityBlocks() + 4 + ENTITY_VALUE_BYTES + (HasExtraEntityBytes() ? EXTRA_ENTITY_BYTES : 0);
	}
	// Coordinates and entity count, both layers, and four exits of type and flags alone.
	int64_t SmallestRoom() const
	{
		return 12 + (int64_t)HalcyraRoom::CELLS * 2 * CellBytes() + HalcyraRoom::EXITS * 2;
	}
	int64_t SmallestRegion() const { return 16 + (HasRegionColour() ? 9 : 0); }
};
