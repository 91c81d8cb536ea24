#pragma once

#include <cstdint>

// One cell of one layer of a room. For a plain tile column and row name the sheet cell; for an
// animated or custom tile column is the index into its sheet's list of those tiles.
struct HalcyraTile
{
	static constexpr int32_t KIND_PLAIN = 0;
	static constexpr int32_t KIND_ANIMATED = 1;
	static constexpr int32_t KIND_CUSTOM = 2;
	static constexpr int32_t KIND_NONE = 3;

	int32_t column = 0;
	int32_t row = 0;
	int32_t kind = KIND_PLAIN;
	int32_t sheet = 0;

	// The cell of a missing room: empty, of no kind.
	static constexpr HalcyraTile None() { return HalcyraTile{-1, -1, KIND_NONE, 0}; }

	// An empty cell has no collision type and no quad, whatever its kind. Files mark it with -1;
	// any other negative column or row names no sheet cell either.
	bool IsEmpty() const { return column < 0 || row < 0; }
};
