/*
 * Checks an image class from memory layout to files: pixel access, copying, BMP, TGA, PNG, RAW,
 * palette, DDS and NCI. Inputs are built byte by byte with the fixture helpers, written to a
 * temporary folder, loaded by bare name and compared pixel by pixel. Rows are stored bottom first,
 * in blue, green, red order, while pixel coordinates count from the top, so many expected values
 * depend on both orders. The tests for refused files share one pattern: fill a small marker image,
 * attempt the load, expect false, then expect the marker unchanged.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "PackFixtures.h"
#include "ImageFixtures.h"
#include "NFileHelpers.h"
#include "NImage.h"
#include "NSmallRooms.h"
#include "NStreamMgr.h"

namespace
{
// An image whose contents a failed load must leave alone.
void MakeMarker(NImage& image)
{
	// The marker is 2 x 1 at 24 bits with six different channel values, so a change of size, a
	// swapped pixel or a swapped channel would show.
	image.init(2, 1, 3, -1);
	image.setPixel(0, 0, NColor8(1, 2, 3, 255));
	image.setPixel(1, 0, NColor8(4, 5, 6, 255));
}

void ExpectMarker(const NImage& image)
{
	// The sizes are asserted before any pixel is read. A failed assertion returns from this helper
	// only, so the calling test carries on with its next case.
	ASSERT_EQ(image.width, 2);
	ASSERT_EQ(image.height, 1);
	EXPECT_EQ(image.getPixel(0, 0), NColor8(1, 2, 3, 255));
	EXPECT_EQ(image.getPixel(1, 0), NColor8(4, 5, 6, 255));
}
} // namespace

// The first four fields are the arguments of init, with bits -1 where only bytesPerPixel sets the
// depth. The rest are the values expected in the image afterwards.
struct InitCase
{
	int width, height, bytesPerPixel, bits;
	int pitch, storedBytesPerPixel, paletteSize, bitCount, dataOffset;
};

// Rows are padded to 4 bytes: 3 pixels of 3 bytes take 9, so the pitch is 12. For packed depths
// the pitch counts unpacked pixels, padding included: 9 pixels at 4 bits take 5 bytes, padded to
// 8, which hold 16 pixels. At 3 bits, 4 padded bytes hold 32 bits, so 10 whole pixels. The pixel
// data follows 54 header bytes and 4 bytes per palette entry.
TEST(NImageInit, LayoutFollowsBMPRules)
{
	const InitCase cases[] = {
	    {3, 2, 3, -1, 12, 3, 256, 24, 54},      {5, 1, 4, -1, 20, 4, 256, 32, 54},
	    {3, 2, 1, -1, 4, 1, 256, 8, 54 + 1024}, {9, 2, 0, 4, 16, 1, 16, 8, 54 + 64},
	    {9, 2, 0, 1, 32, 1, 2, 8, 54 + 8},      {9, 2, 0, 2, 16, 1, 4, 8, 54 + 16},
	    {9, 1, 0, 3, 10, 1, 8, 8, 54 + 32},
	};
	for (const InitCase& c : cases)
	{
		SCOPED_TRACE(testing::Message()
		             << c.width << "x" << c.height << " bpp " << c.bytesPerPixel << " bits " << c.bits);
		NImage image;
		EXPECT_TRUE(image.init(c.width, c.height, c.bytesPerPixel, c.bits));
		EXPECT_EQ(image.pitch, c.pitch);
		EXPECT_EQ(image.bytesPerPixel, c.storedBytesPerPixel);
		EXPECT_EQ(image.paletteSize, c.paletteSize);
		EXPECT_EQ(image.infoHeader.bitCount, c.bitCount);
		EXPECT_EQ(image.fileHeader.dataOffset, (uint32_t)c.dataOffset);
		// The file size follows from the unpacked pitch: the first case gives 54 + 2 * 12 = 78.
		EXPECT_EQ(image.fileHeader.size, (uint32_t)(c.dataOffset + c.height * c.pitch));
		// A palette exists exactly when pixels are stored as one byte, whatever bit depth was
		// asked for.
		EXPECT_EQ(image.palette != nullptr, c.storedBytesPerPixel == 1);
		EXPECT_EQ(image.clearColor, NColor8(0, 0, 0, 0));
	}
}

TEST(NImageInit, PixelsStartZeroedPaddingIncluded)
{
	// Padding is saved as it is stored; leftover heap bytes would make one image save differently.
	for (int bpp : {1, 3, 4})
	{
		NImage image;
		image.init(3, 3, bpp, -1);
		// The compared range covers whole pitches, not just widths. At 3 bytes per pixel a row is
		// 9 bytes of pixels and 3 of padding; at 4 bytes there is no padding.
		EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + 3 * image.pitch),
		          std::vector<uint8_t>((size_t)3 * image.pitch, 0))
		    << bpp;
	}
}

TEST(NImagePixels, EachDepthReadsAndWritesItsOwnWay)
{
	NImage rgba;
	rgba.init(2, 2, 4, -1);
	rgba.setPixel(1, 0, NColor8(10, 20, 30, 40));
	const uint8_t* p = rgba.pixels + 1 * rgba.pitch + 4; // top row is stored last
	EXPECT_EQ(p[0], 30);
	EXPECT_EQ(p[1], 20);
	EXPECT_EQ(p[2], 10);
	EXPECT_EQ(p[3], 40);
	EXPECT_EQ(rgba.getPixel(1, 0), NColor8(10, 20, 30, 40));

	NImage rgb;
	rgb.init(2, 2, 3, -1);
	// Row 1 is the bottom row of two and so comes first in memory, which puts its blue value at
	// pixels[0]. The alpha of 40 has nowhere to go at 24 bits and reads back as 255.
	rgb.setPixel(0, 1, NColor8(10, 20, 30, 40));
	EXPECT_EQ(rgb.pixels[0], 30);
	EXPECT_EQ(rgb.getPixel(0, 1), NColor8(10, 20, 30, 255));

	NImage indexed;
	indexed.init(4, 1, 1, 4);
	// Palette entries take 4 bytes in blue, green, red order, so entry 3 starts at byte 12 and
	// reads back as red 9, green 8, blue 7.
	indexed.palette[4 * 3 + 0] = 7;
	indexed.palette[4 * 3 + 1] = 8;
	indexed.palette[4 * 3 + 2] = 9;
	// Writing a colour to an indexed image uses its red channel as the index, reduced to the
	// palette size. The overload taking a byte sets the index directly.
	indexed.setPixel(0, 0, NColor8(19, 0, 0, 0)); // 19 mod 16 = 3
	indexed.setPixel(1, 0, (uint8_t)3);
	EXPECT_EQ(indexed.getPixel(0, 0), NColor8(9, 8, 7, 255));
	EXPECT_EQ(indexed.getPixel(1, 0), NColor8(9, 8, 7, 255));

	NImage grey;
	grey.init(1, 1, 1, -1);
	// The palette comes from the NSmallRooms allocator and has to go back there. The pointer is
	// then cleared so that the image no longer refers to freed memory, and pixels without a
	// palette read as grey.
	NSmallRooms::Free(grey.palette);
	grey.palette = nullptr;
	grey.setPixel(0, 0, NColor8(77, 1, 2, 3));
	EXPECT_EQ(grey.getPixel(0, 0), NColor8(77, 77, 77, 255));

	// Two bytes per pixel can be created but not accessed by colour: the write changes nothing and
	// the read gives transparent black. The 0xFF fill makes a stray write visible, and the byte at
	// one pitch is where the top row of this two-row image starts.
	NImage twoBytes;
	twoBytes.init(2, 2, 2, -1);
	memset(twoBytes.pixels, 0xFF, (size_t)twoBytes.height * twoBytes.pitch);
	twoBytes.setPixel(0, 0, NColor8(1, 2, 3, 4));
	EXPECT_EQ(twoBytes.getPixel(0, 0), NColor8(0, 0, 0, 0));
	EXPECT_EQ(twoBytes.pixels[twoBytes.pitch], 0xFF);
}

TEST(NImagePixels, OutsideTheImageReadsTransparentBlackAndIgnoresWrites)
{
	NImage image;
	image.init(2, 2, 4, -1);
	image.clearColor = NColor8(5, 5, 5, 5);
	image.clear();
	// One coordinate just past each side: left, top, right and bottom. The clear colour differs
	// from both the written colour and transparent black, so a write that wrapped into a
	// neighbouring row would be found by the loop below.
	const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
	for (const auto& xy : outside)
	{
		image.setPixel(xy[0], xy[1], NColor8(9, 9, 9, 9));
		EXPECT_EQ(image.getPixel(xy[0], xy[1]), NColor8(0, 0, 0, 0));
	}
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 2; ++x)
			EXPECT_EQ(image.getPixel(x, y), NColor8(5, 5, 5, 5));
}

// The copy keeps size and pixel bytes but not palette contents or clear colour. The two rows run
// in opposite directions, 0 to 8 and 15 down to 7, so rows copied in the wrong order or with the
// wrong pitch would differ.
TEST(NImageLife, FreeZeroesAndCopyTakesPixelsOnly)
{
	NImage source;
	source.init(9, 2, 1, 4);
	source.clearColor = NColor8(1, 1, 1, 1);
	source.palette[0] = 200;
	for (int x = 0; x < 9; ++x)
	{
		source.setPixel(x, 0, (uint8_t)x);
		source.setPixel(x, 1, (uint8_t)(15 - x));
	}

	NImage copy(source);
	EXPECT_EQ(copy.width, 9);
	// Nine one-byte pixels round up to 12.
	EXPECT_EQ(copy.pitch, 12); // re-created as plain 8-bit
	EXPECT_EQ(copy.paletteSize, 256);
	EXPECT_EQ(copy.palette[0], 0);
	EXPECT_EQ(copy.clearColor, NColor8(0, 0, 0, 0));
	for (int x = 0; x < 9; ++x)
	{
		EXPECT_EQ(*copy.pixelAddress(x, 0), x);
		EXPECT_EQ(*copy.pixelAddress(x, 1), 15 - x);
	}

	// Assigning through the alias is self-assignment. It must not free the pixels before reading
	// them; the pixel at x = 3 in the bottom row still holds 15 - 3 = 12.
	NImage& alias = copy;
	copy = alias;
	EXPECT_EQ(*copy.pixelAddress(3, 1), 12);

	source.free();
	EXPECT_EQ(source.width, 0);
	EXPECT_EQ(source.pitch, 0);
	EXPECT_EQ(source.pixels, nullptr);
	EXPECT_EQ(source.palette, nullptr);
	EXPECT_EQ(source.clearColor, NColor8(0, 0, 0, 0));
	EXPECT_EQ(source.fileHeader.type, 0);
}

TEST(NImageBMP, SaveOf3x2At24BitsIsTheExactFile)
{
	TempFolder folder;
	NImage image;
	image.init(3, 2, 3, -1);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
			image.setPixel(x, y, NColor8((uint8_t)(10 * x), (uint8_t)(100 + y), 50, 255));
	// With a pitch of 12, bytes 9 to 11 and 21 to 23 are the padding of the two rows. Filling them
	// with 0xEE shows that the writer copies rows exactly as they are stored.
	memset(image.pixels + 9, 0xEE, 3);
	memset(image.pixels + 21, 0xEE, 3);
	ASSERT_TRUE(image.saveBMP(folder.File("s.bmp").c_str()));

	const std::string saved = ReadBytes(folder.File("s.bmp"));
	const std::vector<uint8_t> file(saved.begin(), saved.end());
	FixtureBytes expected = BMPHeaders(3, 2, 24);
	// The fixture headers need both sizes filled in: two rows of 12 bytes make 24, and 54 bytes of
	// headers bring the file to 78. Both fit in the low byte of their little-endian fields.
	expected.bytes[2] = 78;  // file size
	expected.bytes[34] = 24; // image size
	// The file holds the bottom row first, so y counts down, and each pixel goes out as blue,
	// green, red.
	for (int y = 1; y >= 0; --y)
	{
		for (int x = 0; x < 3; ++x)
			expected.U8(50).U8(100 + y).U8(10 * x);
		expected.Fill(3, 0xEE);
	}
	EXPECT_EQ(file, expected.bytes);
	EXPECT_FALSE(image.saveBMP(folder.File("missing/s.bmp").c_str()));
}

TEST(NImageBMP, SavedImagesOfEveryDepthReadBack)
{
	ContentFolder content;
	const int depths[] = {1, 3, 4};
	for (int bpp : depths)
	{
		SCOPED_TRACE(bpp);
		NImage image;
		image.init(5, 3, bpp, -1);
		// Giving each entry its own green value makes a changed index visible as a changed colour.
		// The indexes come from the red channel, at most 4 * 40 + 2 = 162, so none wraps.
		if (bpp == 1)
			for (int i = 0; i < 256; ++i)
				image.palette[4 * i + 1] = (uint8_t)(255 - i);
		for (int y = 0; y < 3; ++y)
			for (int x = 0; x < 5; ++x)
				image.setPixel(x, y,
				               NColor8((uint8_t)(x * 40 + y), (uint8_t)y, (uint8_t)x, (uint8_t)(x + y)));
		ASSERT_TRUE(image.saveBMP(content.Path("round.bmp").c_str()));

		NImage loaded;
		ASSERT_TRUE(loaded.loadBMP("round.bmp"));
		EXPECT_EQ(loaded.bytesPerPixel, bpp);
		// Colours are compared with what the saved image reads, not with what was written, because
		// alpha is lost at 24 bits and the 8-bit image keeps only an index.
		for (int y = 0; y < 3; ++y)
			for (int x = 0; x < 5; ++x)
				EXPECT_EQ(loaded.getPixel(x, y), image.getPixel(x, y)) << x << "," << y;
	}
}

TEST(NImageBMP, PackedPixelsUnpackToOneBytePerPixel)
{
	ContentFolder content;
	// 4 bits, width 9: rows of 5 packed bytes padded to 8; 16 palette entries.
	FixtureBytes four = BMPHeaders(9, 2, 4);
	// Blue counts up and red counts down, so entry 13 reads as red 242, green 0, blue 13.
	for (int i = 0; i < 16; ++i)
		four.U8(i).U8(0).U8(255 - i).U8(0);
	// The high half of each byte is the left pixel: 0x01 gives 0 then 1. The ninth pixel is the
	// high half of 0x80, and its low half is unused.
	four.U8(0x01).U8(0x23).U8(0x45).U8(0x67).U8(0x80).Fill(3, 0); // bottom row
	four.U8(0xFE).U8(0xDC).U8(0xBA).U8(0x98).U8(0x70).Fill(3, 0); // top row
	content.Write("four.bmp", four.String());

	NImage image;
	ASSERT_TRUE(image.loadBMP("four.bmp"));
	EXPECT_EQ(image.pitch, 16);
	EXPECT_EQ(image.paletteSize, 16);
	for (int x = 0; x < 9; ++x)
	{
		EXPECT_EQ(*image.pixelAddress(x, 1), x);
		EXPECT_EQ(*image.pixelAddress(x, 0), 15 - x);
	}
	EXPECT_EQ(image.getPixel(2, 0), NColor8(255 - 13, 0, 13, 255));

	// 1 bit, width 10: rows of 2 packed bytes padded to 4.
	FixtureBytes one = BMPHeaders(10, 1, 1);
	// Written little-endian, the first entry is the bytes FF 00 00 00, which is pure blue, and the
	// second is white.
	one.U32(0x000000FF).U32(0x00FFFFFF);
	// The highest bit is the leftmost pixel: 0xA5 is 10100101, and the top two bits of 0x80 supply
	// the last two pixels, 1 and 0.
	one.U8(0xA5).U8(0x80).Fill(2, 0);
	content.Write("one.bmp", one.String());
	ASSERT_TRUE(image.loadBMP("one.bmp"));
	EXPECT_EQ(image.paletteSize, 2);
	const int bits[] = {1, 0, 1, 0, 0, 1, 0, 1, 1, 0};
	for (int x = 0; x < 10; ++x)
		EXPECT_EQ(*image.pixelAddress(x, 0), bits[x]) << x;
	EXPECT_EQ(image.getPixel(0, 0), NColor8(255, 255, 255, 255));
	EXPECT_EQ(image.getPixel(1, 0), NColor8(0, 0, 255, 255));
}

TEST(NImageBMP, HeadersThatDoNotFitAreRefusedAndLeaveTheImage)
{
	ContentFolder content;
	struct Case
	{
		const char* what;
		FixtureBytes file;
	};
	// Two pixels of 3 bytes pad to 8, so two rows need 16 bytes. Many of the cases below change
	// one thing about this file.
	FixtureBytes good = BMPHeaders(2, 2, 24).Fill(16, 7);
	// The large sizes guard the size arithmetic: 0x40000000 * 4 is 2 to the 32nd, which becomes 0
	// in 32 bits, and 0x7FFFFFFF * 4 becomes -4. Either could slip past a check against the file
	// length. The short palette has 1000 of the 1024 bytes that 256 entries need.
	const Case cases[] = {
	    {"info header of 12 bytes", BMPHeaders(2, 2, 24, 54, 12).Fill(16, 7)},
	    {"two planes", BMPHeaders(2, 2, 24, 54, 40, 2).Fill(16, 7)},
	    {"run-length compression", BMPHeaders(2, 2, 8, 54, 40, 1, 1).Fill(1024 + 8, 7)},
	    {"pixel data cut short", FixtureBytes(good).Truncate(1)},
	    {"headers cut short", BMPHeaders(2, 2, 24).Truncate(10)},
	    {"palette cut short", BMPHeaders(2, 2, 8).Fill(1000, 0)},
	    {"top-down rows", BMPHeaders(2, -2, 24).Fill(16, 7)},
	    {"zero width", BMPHeaders(0, 2, 24).Fill(16, 7)},
	    {"12 bits per pixel", BMPHeaders(2, 2, 12).Fill(64, 7)},
	    {"sides far larger than the file", BMPHeaders(0x40000000, 0x40000000, 32).Fill(16, 7)},
	    {"width overflowing the row", BMPHeaders(0x7FFFFFFF, 1, 32).Fill(16, 7)},
	    {"largest sides", BMPHeaders(0x7FFFFFFF, 0x7FFFFFFF, 32).Fill(16, 7)},
	    {"data offset past the end", BMPHeaders(2, 2, 24, 5000).Fill(16, 7)},
	};
	content.Write("good.bmp", good.String());
	NImage probe;
	// The unmodified file has to load first; otherwise the refusals below could come from a broken
	// fixture.
	ASSERT_TRUE(probe.loadBMP("good.bmp"));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		content.Write("bad.bmp", c.file.String());
		NImage image;
		MakeMarker(image);
		EXPECT_FALSE(image.loadBMP("bad.bmp"));
		ExpectMarker(image);
	}
	NImage image;
	MakeMarker(image);
	EXPECT_FALSE(image.loadBMP("absent.bmp"));
	ExpectMarker(image);
}

TEST(NImagePalette, ReplacesOnlyAPaletteOfTheSameSize)
{
	ContentFolder content;
	// The first argument is the entry count stated in the file, the second the number of entries
	// really written, so the two can disagree.
	auto palFile = [](int count, int given)
	{
		FixtureBytes f;
		f.Text("RIFF").U32(0).Text("PAL ").Text("data").U32(0).U16(0x300).U16(count);
		for (int i = 0; i < given; ++i)
			f.U8(i).U8(100).U8(200).U8(0x55);
		return f;
	};
	content.Write("p16.pal", palFile(16, 16).String());
	content.Write("p64.pal", palFile(64, 64).String());
	content.Write("short.pal", palFile(16, 15).String());

	NImage image;
	image.init(2, 1, 1, 4);
	// The value 42 is a sentinel: the next three loads have too many entries, one entry too few
	// and no file, and each must leave it in place.
	image.palette[0] = 42;
	image.loadPAL("p64.pal");
	image.loadPAL("short.pal");
	image.loadPAL("absent.pal");
	EXPECT_EQ(image.palette[0], 42);

	image.loadPAL("p16.pal");
	// Palette files store red, green, blue, flags, while memory holds blue, green, red. Loading
	// swaps the colours and replaces the flag byte 0x55 with 0. Entry 5 starts at byte 20.
	const uint8_t entry5[4] = {200, 100, 5, 0};
	EXPECT_EQ(memcmp(image.palette + 20, entry5, 4), 0);
	image.setPixel(0, 0, (uint8_t)5);
	EXPECT_EQ(image.getPixel(0, 0), NColor8(5, 100, 200, 255));

	// A file with fewer entries than the palette is refused too, rather than filling the first 64
	// of 256.
	NImage full;
	full.init(1, 1, 1, -1);
	full.palette[0] = 42;
	full.loadPAL("p64.pal");
	EXPECT_EQ(full.palette[0], 42);

	NImage noPalette;
	noPalette.init(1, 1, 3, -1);
	noPalette.loadPAL("p16.pal");
	EXPECT_EQ(noPalette.palette, nullptr);
}

TEST(NImageTGA, PlainAndRunLengthRowsStartAtTheBottom)
{
	ContentFolder content;
	// 3 x 2 at 24 bits; file rows bottom first, unpadded, after a 3-byte image ID.
	FixtureBytes plain = TGAHeader(2, 3, 2, 24, 3).Text("abc");
	// Pixel i has blue i, green 10 + i and red 20 + i. Pixel 0 lands at the bottom left and pixel
	// 5 at the top right, which shows that the image ID was skipped and the rows were not read as
	// padded.
	for (int i = 0; i < 6; ++i)
		plain.U8(i).U8(10 + i).U8(20 + i);
	content.Write("plain.tga", plain.String());
	NImage image;
	ASSERT_TRUE(image.loadTGA("plain.tga"));
	EXPECT_EQ(image.bytesPerPixel, 3);
	EXPECT_EQ(image.getPixel(0, 1), NColor8(20, 10, 0, 255));
	EXPECT_EQ(image.getPixel(2, 0), NColor8(25, 15, 5, 255));

	// 3 x 2 at 32 bits: a run of 4 crossing into the top row, then 2 raw pixels.
	FixtureBytes rle = TGAHeader(10, 3, 2, 32);
	// A set top bit marks a run, and the low seven bits hold the length minus one: 0x83 repeats
	// one pixel 4 times, while 0x01 is followed by 2 raw pixels. The run fills the 3 pixels of the
	// bottom row and the first of the top row, so decoding must not restart at row ends.
	rle.U8(0x83).U8(1).U8(2).U8(3).U8(4);
	rle.U8(0x01).U8(5).U8(6).U8(7).U8(8).U8(9).U8(10).U8(11).U8(12);
	content.Write("rle.tga", rle.String());
	ASSERT_TRUE(image.loadTGA("rle.tga"));
	EXPECT_EQ(image.bytesPerPixel, 4);
	EXPECT_EQ(image.getPixel(0, 1), NColor8(3, 2, 1, 4));
	EXPECT_EQ(image.getPixel(2, 1), NColor8(3, 2, 1, 4));
	EXPECT_EQ(image.getPixel(0, 0), NColor8(3, 2, 1, 4));
	EXPECT_EQ(image.getPixel(1, 0), NColor8(7, 6, 5, 8));
	EXPECT_EQ(image.getPixel(2, 0), NColor8(11, 10, 9, 12));
}

TEST(NImageTGA, RunLengthPacketsStopAtTheLastPixel)
{
	ContentFolder content;
	FixtureBytes run = TGAHeader(10, 2, 2, 24);
	// After the first two pixels only two remain, so the run of 128 must be cut to 2. The file
	// still loads, since every pixel has been given a value.
	run.U8(0x81).U8(1).U8(2).U8(3).U8(0xFF).U8(4).U8(5).U8(6); // 2 pixels, then a run of 128
	content.Write("run.tga", run.String());
	FixtureBytes raw = TGAHeader(10, 2, 1, 24);
	// All 128 raw pixels are present in the file, so the limit that matters is the image's own
	// size.
	raw.U8(0x7F).Fill(3 * 128, 9); // raw packet of 128 for 2 pixels
	content.Write("raw.tga", raw.String());

	NImage image;
	ASSERT_TRUE(image.loadTGA("run.tga"));
	EXPECT_EQ(image.getPixel(1, 1), NColor8(3, 2, 1, 255));
	EXPECT_EQ(image.getPixel(1, 0), NColor8(6, 5, 4, 255));
	ASSERT_TRUE(image.loadTGA("raw.tga"));
	EXPECT_EQ(image.getPixel(1, 0), NColor8(9, 9, 9, 255));
}

TEST(NImageTGA, UnreadableFilesAreRefusedAndLeaveTheImage)
{
	ContentFolder content;
	struct Case
	{
		const char* what;
		FixtureBytes file;
	};
	// The plain 2 x 2 case supplies 11 of its 12 bytes. In the short run-length case the single
	// packet covers 2 of 4 pixels and then the data ends, so a load that has already decoded
	// something must still leave the image alone.
	const Case cases[] = {
	    {"header cut short", TGAHeader(2, 1, 1, 24).Truncate(1)},
	    {"plain pixels cut short", TGAHeader(2, 2, 2, 24).Fill(11, 0)},
	    {"run-length data cut short", TGAHeader(10, 2, 2, 24).U8(0x81).Fill(3, 0)},
	    {"colour-mapped image", TGAHeader(1, 2, 2, 8).Fill(4, 0)},
	    {"grey image", TGAHeader(3, 2, 2, 8).Fill(4, 0)},
	    {"12 bits per pixel", TGAHeader(2, 2, 2, 12).Fill(8, 0)},
	    {"zero height", TGAHeader(2, 2, 0, 24)},
	    {"image ID past the end", TGAHeader(2, 1, 1, 24, 200).Fill(3, 0)},
	    {"sides far larger than the data", TGAHeader(10, 10000, 10000, 8).U8(0xFF).U8(0)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		content.Write("bad.tga", c.file.String());
		NImage image;
		MakeMarker(image);
		EXPECT_FALSE(image.loadTGA("bad.tga"));
		ExpectMarker(image);
	}
}

namespace
{
// Rows of filter byte 0 and RGB(A) pixels whose channels count up from a start value.
std::vector<uint8_t> PNGRows(int width, int height, int channels, int start = 0)
{
	std::vector<uint8_t> rows;
	int value = start;
	// The filter byte does not advance the count. With 3 pixels of 3 channels, the first row holds
	// 0 to 8 and the second starts at 9, so its last pixel is 15, 16, 17.
	for (int y = 0; y < height; ++y)
	{
		rows.push_back(0);
		for (int i = 0; i < width * channels; ++i)
			rows.push_back((uint8_t)value++);
	}
	return rows;
}
} // namespace

TEST(NImagePNG, StoredImagesDecodeRowByRow)
{
	ContentFolder content;
	FixtureBytes rgb = PNGStart(3, 2, 2);
	// A text chunk before the image data has to be skipped by its length.
	PNGChunk(rgb, "tEXt", std::vector<uint8_t>(5, 'x'));
	PNGChunk(rgb, "IDAT", StoredZlib(PNGRows(3, 2, 3)));
	PNGChunk(rgb, "IEND", {});
	content.Write("rgb.png", rgb.String());

	FixtureBytes rgba = PNGStart(2, 2, 6);
	// Each row is 1 filter byte and 8 channel bytes, 18 bytes in all, and the stored blocks need
	// not end where rows do. This file has no end chunk and still loads.
	PNGChunk(rgba, "IDAT", StoredZlib(PNGRows(2, 2, 4, 100), 5)); // several stored blocks
	content.Write("rgba.png", rgba.String());

	NImage image;
	ASSERT_TRUE(image.loadPNG("rgb.png"));
	EXPECT_EQ(image.bytesPerPixel, 3);
	EXPECT_EQ(image.getPixel(0, 0), NColor8(0, 1, 2, 255));
	EXPECT_EQ(image.getPixel(2, 1), NColor8(15, 16, 17, 255));

	ASSERT_TRUE(image.loadPNG("rgba.png"));
	EXPECT_EQ(image.bytesPerPixel, 4);
	EXPECT_EQ(image.getPixel(1, 0), NColor8(104, 105, 106, 107));
	EXPECT_EQ(image.getPixel(1, 1), NColor8(112, 113, 114, 115));
}

TEST(NImagePNG, FilesItCannotDecodeReportFailure)
{
	ContentFolder content;
	// The file is taken by value, so the chunks are added to a copy and the caller's start bytes
	// stay as they were.
	auto withData = [](FixtureBytes file, const std::vector<uint8_t>& data)
	{
		PNGChunk(file, "IDAT", data);
		PNGChunk(file, "IEND", {});
		return file;
	};
	std::vector<uint8_t> compressed = StoredZlib(PNGRows(2, 2, 3));
	// The first two bytes are the zlib header, so byte 2 holds the flags of the first block.
	compressed[2] = 0x03; // final block, fixed Huffman codes
	std::vector<uint8_t> filtered = PNGRows(2, 2, 3);
	// A row is 1 + 2 * 3 = 7 bytes, which makes byte 7 the filter byte of the second row.
	filtered[7] = 1; // second row uses the Sub filter
	std::vector<uint8_t> badLength = StoredZlib(PNGRows(2, 2, 3));
	// The block flags are at byte 2, LEN at 3 and 4, and NLEN at 5 and 6.
	badLength[5] ^= 1; // NLEN no longer the complement of LEN
	FixtureBytes hugeChunk = PNGStart(2, 2, 2);
	hugeChunk.U32BigEndian(0x7FFFFFF0).Text("IDAT").Fill(20, 0);
	// Only the 8-byte signature comes before the image data here, so no size is known when the
	// data is reached.
	FixtureBytes dataFirst;
	dataFirst.U8(0x89).Text("PNG\r\n").U8(0x1A).U8('\n');
	FixtureBytes noData = PNGStart(1, 1, 2);
	PNGChunk(noData, "tEXt", std::vector<uint8_t>(10, 'x'));
	PNGChunk(noData, "IEND", {});

	struct Case
	{
		const char* what;
		FixtureBytes file;
	};
	// Some cases supply enough data for what their header declares, so the declaration itself is
	// what must be refused: the 16-bit case has 3 channels of 2 bytes, hence 6 bytes per pixel.
	// The data for the huge sizes is tiny, so the sizes must not be believed.
	const Case cases[] = {
	    {"compressed image data", withData(PNGStart(2, 2, 2), compressed)},
	    {"filtered row", withData(PNGStart(2, 2, 2), StoredZlib(filtered))},
	    {"damaged stored block", withData(PNGStart(2, 2, 2), badLength)},
	    {"image data shorter than the rows", withData(PNGStart(2, 2, 2), StoredZlib(PNGRows(2, 1, 3)))},
	    {"chunk longer than the file", hugeChunk},
	    {"image data before the header", withData(dataFirst, StoredZlib(PNGRows(2, 2, 3)))},
	    {"no image data", noData},
	    {"palette colours", withData(PNGStart(2, 2, 3), StoredZlib(PNGRows(2, 2, 1)))},
	    {"16-bit channels", withData(PNGStart(2, 2, 2, 16), StoredZlib(PNGRows(2, 2, 6)))},
	    {"interlaced rows", withData(PNGStart(2, 2, 2, 8, 1), StoredZlib(PNGRows(2, 2, 3)))},
	    {"sides far larger than the file", withData(PNGStart(20000, 20000, 2), StoredZlib(PNGRows(1, 1, 3)))},
	    {"largest sides", withData(PNGStart(0x7FFFFFFF, 0x7FFFFFFF, 6), StoredZlib(PNGRows(1, 1, 4)))},
	    {"header chunk cut short", PNGStart(2, 2, 2).Truncate(6)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		content.Write("bad.png", c.file.String());
		NImage image;
		MakeMarker(image);
		EXPECT_FALSE(image.loadPNG("bad.png"));
		ExpectMarker(image);
	}
}

TEST(NImageRAW, RowsStartAtTheTop)
{
	ContentFolder content;
	content.Write("tiles.raw", FixtureBytes().U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).String());
	NImage image;
	ASSERT_TRUE(image.loadRAW("tiles.raw", 3, 2));
	// The file has no padding but memory does: each row of 3 bytes is stored in 4.
	EXPECT_EQ(image.pitch, 4);
	EXPECT_EQ(*image.pixelAddress(0, 0), 1);
	EXPECT_EQ(*image.pixelAddress(2, 1), 6);
	EXPECT_EQ(image.palette[0], 0);

	// A 4 x 2 image needs 8 bytes and the file has 6. Unlike the loaders tested with the marker,
	// this one does not keep the old image when it fails.
	EXPECT_FALSE(image.loadRAW("tiles.raw", 4, 2));
	EXPECT_FALSE(image.loadRAW("absent.raw", 5, 5));
	EXPECT_EQ(image.width, 5); // re-created before the file is opened
}

// The file is an 8-byte header and one pixel per row, so four rows at 24 bits take 20 bytes. The
// second column is a different grey, which would show if the sample came from there.
TEST(NImageNCI, KeepsOneDitheredSamplePerRow)
{
	ContentFolder content;
	NImage image;
	image.init(2, 4, 3, -1);
	const NColor8 firsts[] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {100, 150, 200, 255}, {7, 8, 9, 255}};
	for (int y = 0; y < 4; ++y)
	{
		image.setPixel(0, y, firsts[y]);
		image.setPixel(1, y, NColor8(50, 50, 50, 255));
	}
	// A fixed seed makes the dither repeatable, though the checks below accept a range rather than
	// exact values.
	srand(7);
	ASSERT_TRUE(image.saveNCI(content.Path("dither.nci").c_str()));
	EXPECT_EQ(ReadBytes(content.Path("dither.nci")).size(), 8u + 3 * 4);

	NImage loaded;
	ASSERT_TRUE(loaded.loadNCI("dither.nci"));
	EXPECT_EQ(loaded.width, 2);
	EXPECT_EQ(loaded.bytesPerPixel, 3);
	for (int y = 0; y < 4; ++y)
	{
		const NColor8 got = loaded.getPixel(0, y);
		const uint8_t in[3] = {firsts[y].r, firsts[y].g, firsts[y].b};
		const uint8_t out[3] = {got.r, got.g, got.b};
		// For an input of 100 the sum is 101 to 106, so the result is 96 or 104. Sums are capped
		// at 255, which is why white becomes 248 and does not wrap to a dark value.
		for (int k = 0; k < 3; ++k)
		{
			EXPECT_EQ(out[k] % 8, 0);
			// The dither adds 1 to 6 before the low three bits go.
			EXPECT_GE(out[k], std::min(in[k] + 1, 255) & ~7);
			EXPECT_LE(out[k], std::min(in[k] + 6, 255) & ~7);
		}
	}
	EXPECT_EQ(loaded.getPixel(0, 1), NColor8(248, 248, 248, 255));

	// At 32 bits the alpha loses its low three bits as well, so opaque reads back as 248.
	NImage rgba;
	rgba.init(1, 1, 4, -1);
	rgba.setPixel(0, 0, NColor8(255, 255, 255, 255));
	ASSERT_TRUE(rgba.saveNCI(content.Path("alpha.nci").c_str()));
	ASSERT_TRUE(loaded.loadNCI("alpha.nci"));
	EXPECT_EQ(loaded.getPixel(0, 0), NColor8(248, 248, 248, 0xF8));
}

TEST(NImageNCI, UnreadableFilesAreRefusedAndLeaveTheImage)
{
	ContentFolder content;
	struct Case
	{
		const char* what;
		FixtureBytes file;
	};
	// The header is two 16-bit sides, one byte for the depth and 3 bytes of filler. Three rows of
	// 3 bytes need 9, and the first case gives 8.
	const Case cases[] = {
	    {"rows cut short", FixtureBytes().U16(2).U16(3).U8(3).Fill(3, 0).Fill(8, 1)},
	    {"no bytes per pixel", FixtureBytes().U16(2).U16(1).U8(0).Fill(3, 0).Fill(3, 1)},
	    {"five bytes per pixel", FixtureBytes().U16(2).U16(1).U8(5).Fill(3, 0).Fill(3, 1)},
	    {"header cut short", FixtureBytes().U16(2).U16(1)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		content.Write("bad.nci", c.file.String());
		NImage image;
		MakeMarker(image);
		EXPECT_FALSE(image.loadNCI("bad.nci"));
		ExpectMarker(image);
	}
}

TEST(NImagePack, ReadsStopAtTheEndOfThePackEntry)
{
	TempFolder folder;
	const std::string packPath = folder.File("images.npk");
	FixtureBytes cutTGA = TGAHeader(2, 2, 2, 24).Fill(11, 5);
	FixtureBytes cutPNG = PNGStart(2, 2, 2);
	// The chunk claims 60 bytes but holds a complete small zlib stream, so its stated length, not
	// its contents, is what runs past the entry.
	cutPNG.U32BigEndian(60).Text("IDAT").Append(StoredZlib(PNGRows(2, 2, 3)));
	FixtureBytes wholeTGA = TGAHeader(2, 1, 1, 24).U8(1).U8(2).U8(3);
	// The other entries and the 200 bytes of padding leave readable data after the cut files. A
	// loader that ignored the entry size could therefore read on and succeed.
	ASSERT_TRUE(PackFixtures::BuildPack(packPath, {{"cut.tga", cutTGA.String()},
	                                               {"cut.png", cutPNG.String()},
	                                               {"whole.tga", wholeTGA.String()},
	                                               {"padding.bin", std::string(200, '\0')}}));
	// The stream manager is shared by the whole process, so the pack is removed again at the end
	// to keep its names out of later tests.
	NStreamMgr::GetInstance()->AddSourcePack(packPath.c_str());

	// The pack's handle runs on into the next entry; the entry's size still ends each file.
	NImage image;
	MakeMarker(image);
	EXPECT_FALSE(image.loadTGA("cut.tga"));
	EXPECT_FALSE(image.loadPNG("cut.png"));
	ExpectMarker(image);
	ASSERT_TRUE(image.loadTGA("whole.tga"));
	EXPECT_EQ(image.getPixel(0, 0), NColor8(3, 2, 1, 255));

	NStreamMgr::GetInstance()->RemoveSourcePack(packPath.c_str());
}

TEST(NImageDDS, SaveWritesAHeaderThenEveryPixelTopRowFirst)
{
	TempFolder folder;
	// 1 x 2 images whose top pixel reads as opaque red.
	const struct
	{
		int bytesPerPixel;
		NColor8 bottom; // as getPixel reads it
	} cases[] = {
	    {4, NColor8(1, 2, 3, 4)},
	    {3, NColor8(1, 2, 3, 255)},
	    {1, NColor8(0, 0, 0, 255)},
	};
	// Whatever the source depth, the file has 32 bits per pixel: indexes go through the palette,
	// and 24-bit pixels gain an alpha of 255.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.bytesPerPixel);
		NImage image;
		image.init(1, 2, c.bytesPerPixel, -1);
		if (c.bytesPerPixel == 1)
		{
			image.palette[4 * 7 + 2] = 255; // entry 7 is red, entry 0 black
			image.setPixel(0, 0, (uint8_t)7);
			image.setPixel(0, 1, (uint8_t)0);
		}
		else
		{
			image.setPixel(0, 0, NColor8(255, 0, 0, 255));
			image.setPixel(0, 1, c.bottom);
		}
		ASSERT_TRUE(image.saveDDS(folder.File("t.dds").c_str()));

		FixtureBytes expected;
		// The header size of 124 leaves out the 4-byte signature: 28 bytes of fields and 44 zeros
		// here, 32 for the pixel format and 20 at the end. Height comes before width, and the
		// pitch is one pixel of 4 bytes.
		expected.Text("DDS ").U32(124).U32(0x100F).U32(2).U32(1).U32(4).U32(0).U32(1).Fill(44, 0);
		// The pixel format: its size, uncompressed RGB with alpha, 32 bits, the four channel masks.
		expected.U32(32).U32(0x41).U32(0).U32(32);
		expected.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF).U32(0xFF000000);
		expected.U32(0x1000).Fill(16, 0);
		expected.U8(0).U8(0).U8(255).U8(255); // opaque red: blue, green, red, alpha
		expected.U8(c.bottom.b).U8(c.bottom.g).U8(c.bottom.r).U8(c.bottom.a);
		const std::string saved = ReadBytes(folder.File("t.dds"));
		EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.end()), expected.bytes);
	}
	NImage image;
	image.init(1, 1, 4, -1);
	EXPECT_FALSE(image.saveDDS(folder.File("missing/t.dds").c_str()));
}

TEST(NImagePalette, SaveWritesARIFFFileThatLoadsBack)
{
	ContentFolder content;
	NImage image;
	image.init(1, 1, 1, -1);
	for (int i = 0; i < 256; ++i)
	{
		image.palette[4 * i + 0] = (uint8_t)(255 - i); // blue
		image.palette[4 * i + 1] = 7;
		image.palette[4 * i + 2] = (uint8_t)i; // red
		image.palette[4 * i + 3] = 0x55;       // not kept: files store flags 0
	}
	ASSERT_TRUE(image.savePAL(content.Path("p.pal").c_str()));
	const std::string saved = ReadBytes(content.Path("p.pal"));
	FixtureBytes header;
	// Each size counts what follows it: 1048 - 8 = 1040 for the file, and 1028 for the version,
	// the count and 256 entries of 4 bytes.
	header.Text("RIFF").U32(1040).Text("PAL ").Text("data").U32(1028).U16(0x0300).U16(256);
	ASSERT_EQ(saved.size(), 1048u);
	EXPECT_EQ(saved.substr(0, 24), header.String());
	// The explicit length of 4 is needed because the text contains zero bytes, which would
	// otherwise end it after two characters.
	EXPECT_EQ(saved.substr(24 + 4 * 255, 4), std::string("\xFF\x07\x00\x00", 4)); // red, green, blue, flags

	NImage loaded;
	loaded.init(2, 2, 1, -1);
	loaded.loadPAL("p.pal");
	// One pixel is pointed at each entry in turn, so the whole palette is checked through the
	// normal read path.
	for (int i = 0; i < 256; ++i)
	{
		loaded.setPixel(0, 0, (uint8_t)i);
		EXPECT_EQ(loaded.getPixel(0, 0), NColor8((uint8_t)i, 7, (uint8_t)(255 - i), 255)) << i;
	}

	// A 16-entry palette writes 16 entries; an image without a palette writes nothing.
	NImage small;
	small.init(1, 1, 1, 4);
	ASSERT_TRUE(small.savePAL(content.Path("small.pal").c_str()));
	EXPECT_EQ(ReadBytes(content.Path("small.pal")).size(), 24u + 64u);
	NImage colours;
	colours.init(1, 1, 3, -1);
	EXPECT_FALSE(colours.savePAL(content.Path("none.pal").c_str()));
	// The refusal has to come before the file is created, so that no empty file is left behind.
	EXPECT_FALSE(FileExists(content.Path("none.pal").c_str()));
}

TEST(NImageWriters, AWriteThatFailsLeavesTheOldFile)
{
	// Each writer runs in a child whose files may not grow past 64 bytes, so its write fails
	// part way through.
	NImage colours;
	// Each output must exceed 64 bytes for the limit to matter. NCI stores one pixel per row, so
	// 16 rows would take only 8 + 48 = 56 bytes and fit; the image of 100 rows takes 308.
	colours.init(16, 16, 3, -1);
	NImage indexed;
	indexed.init(4, 4, 1, -1);
	NImage tall;
	tall.init(1, 100, 3, -1);
	const struct
	{
		const char* name;
		std::function<bool(const char*)> save;
	} writers[] = {
	    {"BMP", [&](const char* path) { return colours.saveBMP(path); }},
	    {"DDS", [&](const char* path) { return colours.saveDDS(path); }},
	    {"PAL", [&](const char* path) { return indexed.savePAL(path); }},
	    {"NCI", [&](const char* path) { return tall.saveNCI(path); }},
	};
	for (const auto& writer : writers)
	{
		SCOPED_TRACE(writer.name);
		TempFolder folder;
		const std::string path = folder.File("target");
		WriteBytes(path, "the old contents");
		// The limit is set in a child because it applies to a whole process, and a lowered hard
		// limit cannot normally be raised again. The old contents are written before the fork,
		// outside the limit.
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			const rlimit limit{64, 64};
			setrlimit(RLIMIT_FSIZE, &limit);
			// By default this signal kills a process that exceeds its file size limit. Ignored, it
			// lets the write return an error, which is the path under test.
			signal(SIGXFSZ, SIG_IGN);
			// Leaving with _exit skips destructors and the test runner's own exit work. A normal
			// return would let the child's copy of the folder object clean up files the parent
			// still has to check.
			_exit(writer.save(path.c_str()) ? 0 : 1);
		}
		int status = 0;
		ASSERT_EQ(waitpid(child, &status, 0), child);
		// A child killed by a signal has no exit code, so this must hold before the code is read.
		// Code 1 means the writer returned false.
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), 1) << "the writer reported success";
		EXPECT_EQ(ReadBytes(path), "the old contents");
		// The target must be the only name left, so a writer that works through a temporary file
		// has to remove it on failure.
		EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"target"});
	}
}
