/*
 * Reads the painter's output as raw bytes and checks fixed offsets in BMP, PAL and DDS files. Each
 * layout test asserts the exact file size first, so the offsets read after it lie inside the data.
 * The last test paints one source in two folders and expects identical files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "PaintFolder.h"
#include "TestFiles.h"

// The bytes of the files the painter writes, against the layouts the engine and other readers
// expect.

namespace
{
// Reads four bytes as a little-endian number, from the highest down: 36 04 00 00 gives 0x436, or
// 1078. The cast to uint8_t matters where char is signed, as a byte from 80 up would otherwise
// spread ones over the higher bits. The caller makes sure that four bytes follow the offset.
uint32_t U32At(const std::string& bytes, size_t at)
{
	uint32_t value = 0;
	for (int i = 3; i >= 0; --i)
		value = value << 8 | (uint8_t)bytes[at + i];
	return value;
}

std::string BytesAt(const std::string& bytes, size_t at, size_t count)
{
	return bytes.substr(at, count);
}
} // namespace

TEST(PainterFiles, IndexedBMPKeepsItsRowsBottomFirstAfterThePalette)
{
	PaintFolder folder;
	ToolRun run = folder.Paint("colours\n"
	                           "a = 01\nb = 02\nc = 03\n. = FF\n\n"
	                           "image t.bmp 8 8 sheet\n"
	                           "grid 0 0\n"
	                           "a......b\n\n"
	                           "grid 0 7\n"
	                           "c\n");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string bmp = ReadBytes(folder.OutFile("t.bmp"));
	// 1078 bytes of headers and palette, then 8 rows of 8 bytes, which need no padding.
	ASSERT_EQ(bmp.size(), 1078u + 64u);
	EXPECT_EQ(BytesAt(bmp, 0, 2), "BM");
	EXPECT_EQ(U32At(bmp, 2), 1142u);
	EXPECT_EQ(U32At(bmp, 10), 1078u); // 14 + 40 + 1024
	// The bit count is a 16-bit field, so the mask drops the two bytes of the field after it.
	EXPECT_EQ(U32At(bmp, 28) & 0xFFFF, 8u);
	// Row 0 of the text is stored last, at 1078 + 7 * 8 = 1134.
	EXPECT_EQ((uint8_t)bmp[1134], 0x01); // the text's top-left pixel, in the last stored row
	EXPECT_EQ((uint8_t)bmp[1134 + 7], 0x02);
	EXPECT_EQ((uint8_t)bmp[1078], 0x03); // the bottom-left pixel comes first
	// The pixel beside "c" was never painted and holds the blank index.
	EXPECT_EQ((uint8_t)bmp[1079], 0xFF);
	// Entry 255 of the palette, blue, green, red, 0: magenta.
	EXPECT_EQ(BytesAt(bmp, 54 + 4 * 255, 4), std::string("\xFF\x00\xFF\x00", 4));
}

TEST(PainterFiles, PaletteFileIsRIFFWithAllEntries)
{
	PaintFolder folder;
	ToolRun run = folder.Palette("signal 5.1831856 1.75 1.0\n", "p.pal");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string pal = ReadBytes(folder.OutFile("p.pal"));
	ASSERT_EQ(pal.size(), 1048u);
	EXPECT_EQ(BytesAt(pal, 0, 4), "RIFF");
	// A RIFF length leaves out its own first 8 bytes: 1048 - 8 = 1040. The data chunk's 1028 is 4
	// bytes of version and count plus 256 entries of 4.
	EXPECT_EQ(U32At(pal, 4), 1040u);
	EXPECT_EQ(BytesAt(pal, 8, 8), "PAL data");
	EXPECT_EQ(U32At(pal, 16), 1028u);
	EXPECT_EQ(U32At(pal, 20), 0x01000300u); // version 0x0300, then 256 entries
	EXPECT_EQ(BytesAt(pal, 24 + 4 * 255, 4), std::string("\xFF\x00\xFF\x00", 4));
}

TEST(PainterFiles, DDSHasA128ByteHeaderAndTheTopRowFirst)
{
	PaintFolder folder;
	ToolRun run = folder.Paint("colours\nr = FF0000\ng = 00FF0080\n\n"
	                           "image t.dds 2 2 rgba\n"
	                           "grid 0 0\n"
	                           "rg\n"
	                           "gg\n");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string dds = ReadBytes(folder.OutFile("t.dds"));
	// The header, then 2 * 2 pixels of 4 bytes, with no palette and no row padding.
	ASSERT_EQ(dds.size(), 128u + 16u);
	EXPECT_EQ(BytesAt(dds, 0, 4), "DDS ");
	EXPECT_EQ(U32At(dds, 4), 124u);
	EXPECT_EQ(U32At(dds, 12), 2u); // height
	EXPECT_EQ(U32At(dds, 16), 2u); // width
	EXPECT_EQ(U32At(dds, 20), 8u); // bytes a row
	EXPECT_EQ(U32At(dds, 76), 32u);
	EXPECT_EQ(U32At(dds, 80), 0x41u); // uncompressed RGB with alpha
	EXPECT_EQ(U32At(dds, 88), 32u);
	// The red mask picks the third byte of a little-endian pixel, so pixels are stored blue,
	// green, red, alpha.
	EXPECT_EQ(U32At(dds, 92), 0x00FF0000u);
	EXPECT_EQ(U32At(dds, 104), 0xFF000000u);
	// The explicit length is needed because the literal starts with a zero byte and would
	// otherwise make an empty string.
	EXPECT_EQ(BytesAt(dds, 128, 4), std::string("\x00\x00\xFF\xFF", 4)); // opaque red
	EXPECT_EQ(BytesAt(dds, 132, 4), std::string("\x00\xFF\x00\x80", 4));
}

// A row of 5 indices takes 3 bytes of padding, and so does one of 3 RGB pixels, 9 bytes filled up
// to 12. Padding left unset could differ between runs, as could noise that ignored its seed.
TEST(PainterFiles, PaintingTwiceGivesTheSameBytes)
{
	// Odd widths leave row padding in BMP files, and noise draws from a generator.
	const std::string source = "colours\na = 01\nb = 21\nr = 102030\ns = 405060\n\n"
	                           "image i.bmp 5 3 indexed\n"
	                           "noise 0 0 5 3 a b density 50 seed 7\n"
	                           "image c.bmp 3 3 rgb\n"
	                           "noise 0 0 3 3 r s density 50 seed 7\n";
	PaintFolder first, second;
	ASSERT_EQ(first.Paint(source).status, 0);
	ASSERT_EQ(second.Paint(source).status, 0);
	for (const char* name : {"i.bmp", "c.bmp"})
	{
		const std::string bytes = ReadBytes(first.OutFile(name));
		// Two empty results would compare equal, so emptiness is ruled out first.
		EXPECT_FALSE(bytes.empty()) << name;
		EXPECT_EQ(bytes, ReadBytes(second.OutFile(name))) << name;
	}
}
