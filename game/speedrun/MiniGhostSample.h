#pragma once

#include <cstdint>

#include "GhostSample.h"

// A ghost sample as the ghost file packs it, 12 bytes little-endian: the time (float), the room's x
// and y (int8 each), the position in whole pixels (int16 each), the facing (uint8) and a zero byte.
// So a stored ghost keeps rooms -128 to 127 and positions -32768 to 32767; the time keeps its
// precision.
struct MiniGhostSample
{
	static constexpr int SIZE = 12;

	float time = 0.0f;
	int8_t roomX = 0;
	int8_t roomY = 0;
	int16_t x = 0;
	int16_t y = 0;
	uint8_t facing = 0;
	uint8_t padding = 0;

	// Rooms and facing keep their low 8 bits. A position is rounded half up to a whole pixel,
	// clamped to the int range first (a NaN counts as 0), and keeps its low 16 bits.
	static MiniGhostSample FromSample(const GhostSample& sample);
	// Rooms sign-extended, the facing zero-extended.
	GhostSample ToSample() const;

	void Store(unsigned char* bytes) const;
	static MiniGhostSample Load(const unsigned char* bytes);

private:
	static int16_t PackPosition(float position);
};

static_assert(sizeof(MiniGhostSample) == MiniGhostSample::SIZE, "the packed sample is the file's record");
