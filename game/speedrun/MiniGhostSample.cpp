/*
 * Narrows a full ghost sample to a 12-byte record and widens it again. FromSample and then Store
 * lead to the bytes, Load and then ToSample lead back. Fields are written one by one through
 * little-endian helpers, so the layout doesn't depend on the machine's byte order.
 */
#include "MiniGhostSample.h"

#include <cmath>
#include <cstring>

#include "NFileHelpers.h"
#include "NMath.h"

namespace
{
uint32_t TimeBits(float time)
{
	// Copies the bit pattern, as a pointer cast would break the aliasing rules.
	uint32_t bits;
	std::memcpy(&bits, &time, sizeof bits);
	return bits;
}

float TimeFromBits(uint32_t bits)
{
	float time;
	std::memcpy(&time, &bits, sizeof time);
	return time;
}
} // namespace

MiniGhostSample MiniGhostSample::FromSample(const GhostSample& sample)
{
	MiniGhostSample packed;
	packed.time = sample.time;
	// Room 130 has the low byte 0x82 and comes back as -126.
	packed.roomX = (int8_t)(uint8_t)(sample.roomX & 0xff);
	packed.roomY = (int8_t)(uint8_t)(sample.roomY & 0xff);
	packed.x = PackPosition(sample.x);
	packed.y = PackPosition(sample.y);
	packed.facing = (uint8_t)(sample.facing & 0xff);
	return packed;
}

int16_t MiniGhostSample::PackPosition(float position)
{
	// A double holds every float plus a half exactly, so the rounding is floor(x + 0.5) itself.
	const int whole = SaturatingInt(std::floor((double)position + 0.5));
	// 40000 is 0x9C40 and becomes -25536.
	return (int16_t)(uint16_t)((uint32_t)whole & 0xffff);
}

GhostSample MiniGhostSample::ToSample() const
{
	GhostSample sample;
	sample.time = time;
	sample.roomX = roomX;
	sample.roomY = roomY;
	sample.x = (float)x;
	sample.y = (float)y;
	sample.facing = facing;
	return sample;
}

void MiniGhostSample::Store(unsigned char* bytes) const
{
	// Needs 12 writable bytes; Load ignores the last one.
	StoreLittleU32(bytes, TimeBits(time));
	bytes[4] = (unsigned char)roomX;
	bytes[5] = (unsigned char)roomY;
	StoreLittleU16(bytes + 6, (uint16_t)x);
	StoreLittleU16(bytes + 8, (uint16_t)y);
	bytes[10] = facing;
	bytes[11] = 0;
}

MiniGhostSample MiniGhostSample::Load(const unsigned char* bytes)
{
	MiniGhostSample packed;
	packed.time = TimeFromBits(LoadLittleU32(bytes));
	packed.roomX = (int8_t)bytes[4];
	packed.roomY = (int8_t)bytes[5];
	packed.x = (int16_t)LoadLittleU16(bytes + 6);
	packed.y = (int16_t)LoadLittleU16(bytes + 8);
	packed.facing = bytes[10];
	return packed;
}
