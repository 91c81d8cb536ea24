/*
 * Checks how a sample with float positions packs into twelve bytes and comes back. One test sends
 * samples through FromSample and ToSample and compares the fields after rounding, wrapping and
 * clamping. The other compares what Store writes with a byte layout spelled out in hex, then reads
 * it back through Load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "MiniGhostSample.h"
#include "TestFiles.h"

// The ghost file's 12-byte sample: what a recorded sample keeps of itself, and its bytes.

namespace
{
std::string Bytes(const MiniGhostSample& packed)
{
	unsigned char bytes[MiniGhostSample::SIZE];
	packed.Store(bytes);
	// The length is passed because packed samples contain zero bytes, which would otherwise end
	// the string early.
	return std::string((const char*)bytes, sizeof bytes);
}
} // namespace

// Positions round as floor(v + 0.5), so 12.5 gives 13 and -12.5 gives -12. Past 16 bits they wrap:
// 70000 - 65536 = 4464. Infinity clamps to the largest int, whose low 16 bits are all set and read
// as -1; the smallest int has them clear and reads as 0.
TEST(MiniGhostSample, PositionsRoundHalfUpAndRoomsAndFacingKeepTheirLowBits)
{
	const struct
	{
		GhostSample sample;
		int roomX, roomY;
		int x, y;
		int facing;
	} cases[] = {
	    {GhostSample{0.5f, 3, -1, 12.5f, -12.5f, 2}, 3, -1, 13, -12, 2},
	    {GhostSample{0.5f, -1, 0, 12.49f, -12.51f, 1}, -1, 0, 12, -13, 1},
	    {GhostSample{0.5f, 127, -128, 32767.0f, -32768.0f, 2}, 127, -128, 32767, -32768, 2},
	    // Past the stored range every field keeps its low bits.
	    {GhostSample{0.5f, 128, 255, 32768.0f, 70000.0f, 258}, -128, -1, -32768, 4464, 2},
	    {GhostSample{0.5f, -129, 256, -32769.0f, 65536.0f, -1}, 127, 0, 32767, 0, 255},
	    // Places that are no numbers or beyond an int are clamped first.
	    {GhostSample{0.5f, 0, 0, NAN, -NAN, 2}, 0, 0, 0, 0, 2},
	    {GhostSample{0.5f, 0, 0, INFINITY, -INFINITY, 2}, 0, 0, -1, 0, 2},
	    {GhostSample{0.5f, 0, 0, 1e20f, -1e20f, 2}, 0, 0, -1, 0, 2},
	};
	for (const auto& c : cases)
	{
		const GhostSample back = MiniGhostSample::FromSample(c.sample).ToSample();
		const std::string name = std::to_string(c.sample.x) + ", " + std::to_string(c.sample.y);
		EXPECT_EQ(back.time, 0.5f) << name;
		EXPECT_EQ(back.roomX, c.roomX) << name;
		EXPECT_EQ(back.roomY, c.roomY) << name;
		EXPECT_EQ(back.x, (float)c.x) << name;
		EXPECT_EQ(back.y, (float)c.y) << name;
		EXPECT_EQ(back.facing, c.facing) << name;
	}
}

// The layout is four bytes of time, one for each room coordinate, two each for x and y, then
// facing and the pad. For example 300 is 0x012c and is stored as 2c 01.
TEST(MiniGhostSample, TwelveLittleEndianBytesWithAZeroPad)
{
	const struct
	{
		GhostSample sample;
		const char* bytes;
	} cases[] = {
	    {GhostSample{0.5f, 1, -1, 12.0f, -3.0f, 2}, "0000003f 01 ff 0c00 fdff 02 00"},
	    {GhostSample{1.25f, 0, 0, 300.0f, 100.0f, 1}, "0000a03f 00 00 2c01 6400 01 00"},
	    {GhostSample{-2.0f, -128, 127, -32768.0f, 32767.0f, 0}, "000000c0 80 7f 0080 ff7f 00 00"},
	};
	for (const auto& c : cases)
	{
		const MiniGhostSample packed = MiniGhostSample::FromSample(c.sample);
		EXPECT_EQ(Bytes(packed), Hex(c.bytes)) << c.bytes;
		const std::string bytes = Hex(c.bytes);
		EXPECT_EQ(Bytes(MiniGhostSample::Load((const unsigned char*)bytes.data())), bytes) << c.bytes;
	}
	// The pad is ignored on reading and written as zero.
	const std::string padded = Hex("0000003f 01 ff 0c00 fdff 02 9a");
	EXPECT_EQ(Bytes(MiniGhostSample::Load((const unsigned char*)padded.data())), Hex(cases[0].bytes));
	EXPECT_EQ(Bytes(MiniGhostSample()), std::string(12, '\0')) << "a default sample is all zeros";
}
