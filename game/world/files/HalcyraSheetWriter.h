#pragma once

#include <cstdint>

struct PerPaletteDatum;

// Writes the data files of one tile sheet, version 1.0, field by field as HalcyraSheetReader reads
// them: the collision grid, the animated tiles and the custom tiles with their states, with the
// property texts as they stand. Each replaces its file whole (a new file renamed over it) and
// returns false, the old file kept, when it cannot be written.
class HalcyraSheetWriter
{
public:
	static constexpr uint8_t VERSION = 1;
	static constexpr uint8_t REVISION = 0;

	// Also false when the grid does not hold exactly stride x column count types.
	static bool WriteCollisionFile(const char* path, const PerPaletteDatum& sheet);
	static bool WriteAnimationsFile(const char* path, const PerPaletteDatum& sheet);
	static bool WriteCustomsFile(const char* path, const PerPaletteDatum& sheet);
};
