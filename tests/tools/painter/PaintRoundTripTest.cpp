/*
 * Checks that painted images survive the trip through the engine's loaders. SourceOf turns a table
 * entry into paint source, the painter writes the image, and ReadBack picks a reader by the file's
 * extension and returns rows to compare with the entry's own. A second test compares the palette
 * inside indexed BMPs with one the painter writes as a separate file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "LegendRows.h"
#include "NImage.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "PaintFolder.h"
#include "TextureReadback.h"

// Small sources painted and read back by the engine's own readers: BMPs through loadBMP, DDS
// textures through the texture loader and glGetTexImage. The pixels must be the source's text.

namespace
{
struct RoundTrip
{
	const char* image; // name, size and kind of the image line
	const char* legend;
	std::vector<std::string> rows;
};

// The colours are chosen apart in every way that matters here: "k" has three different channels,
// so swapped red and blue would read 030201 and show as '?'. "c" has a colour under zero alpha,
// which must come back unchanged too.
const RoundTrip ROUND_TRIPS[] = {
    {"sheet.bmp 8 8 sheet",
     "K = 0D\nW = 30\nb = 11\n. = FF\n",
     {"KKKKKKKK", "KWWWWWWK", "KW....WK", "KW.bb.WK", "KW.bb.WK", "KW....WK", "KWWWWWWK", "KKKKKKKK"}},
    // Rows of 3 and 5 bytes are padded in the file.
    {"odd.bmp 3 2 indexed", "a = 00\nb = 3D\nc = 2C\n", {"abc", "cba"}},
    {"odd5.bmp 5 1 indexed", "a = 00\nb = FF\n", {"ababa"}},
    {"rgb.bmp 3 2 rgb", "r = FF0000\ng = 00FF00\nk = 010203\n", {"rgk", "kgr"}},
    {"rgba.bmp 2 2 rgba", "r = FF000080\nc = 00FFFF00\nw = FFFFFFFF\n", {"rc", "ww"}},
    {"rgb.dds 3 2 rgb", "r = FF0000\ng = 00FF00\nk = 010203\n", {"rgk", "kgr"}},
    {"rgba.dds 2 3 rgba", "r = FF000080\nc = 00FFFF00\nw = FFFFFFFF\n", {"rc", "ww", "cr"}},
};

std::string SourceOf(const RoundTrip& trip)
{
	std::string source = std::string("colours\n") + trip.legend + "\nimage " + trip.image + "\ngrid 0 0\n";
	for (const std::string& row : trip.rows)
		source += row + "\n";
	return source;
}

// The name is all that comes before the first space: "odd.bmp 3 2 indexed" gives "odd.bmp".
std::string NameOf(const RoundTrip& trip)
{
	const std::string image = trip.image;
	return image.substr(0, image.find(' '));
}
} // namespace

class PaintDevice : public DeviceFixture
{
protected:
	void TearDown() override
	{
		// Textures loaded by a test are freed before the base fixture's teardown runs.
		NTexMgr::GetInstance()->freeAll();
		DeviceFixture::TearDown();
	}

	// The painted image's pixels as rows of the legend's characters.
	std::vector<std::string> ReadBack(const RoundTrip& trip)
	{
		const std::string name = NameOf(trip);
		const LegendRows legend(trip.legend);
		if (name.ends_with(".bmp"))
		{
			NImage image;
			EXPECT_TRUE(image.loadBMP(name.c_str()));
			return legend.Of(image);
		}
		NTexture* texture =
		    NTexMgr::GetInstance()->loadTexture(name.c_str(), NHashedString(name.c_str()), nullptr);
		// No table entry has empty rows, so a texture that fails to load shows up as a mismatch in
		// the caller.
		if (!texture || !texture->handle)
			return {};
		return legend.Of(ReadRGBA(texture, texture->width, texture->height), texture->width, texture->height);
	}

	// One folder serves all the images of a test, so their names must differ.
	PaintFolder folder;
};

TEST_F(PaintDevice, PaintedImagesReadBackAsTheirText)
{
	for (const RoundTrip& trip : ROUND_TRIPS)
	{
		SCOPED_TRACE(trip.image);
		ToolRun run = folder.Paint(SourceOf(trip));
		ASSERT_EQ(run.status, 0) << run.err;
		EXPECT_EQ(ReadBack(trip), trip.rows);
	}
}

TEST_F(PaintDevice, IndexedImagesCarryTheReferencePalette)
{
	ASSERT_EQ(folder.Palette("signal 5.1831856 1.75 1.0\n", "reference.pal").status, 0);
	ASSERT_EQ(folder.Paint("colours\n. = FF\n\nimage s.bmp 8 8 sheet\nimage i.bmp 3 1 indexed\n").status, 0);
	NImage reference;
	// A single indexed pixel is enough, as this image is only there to hold the loaded palette of
	// 256 entries of 4 bytes.
	reference.init(1, 1, 1, -1);
	reference.loadPAL("reference.pal");
	for (const char* name : {"s.bmp", "i.bmp"})
	{
		SCOPED_TRACE(name);
		NImage image;
		ASSERT_TRUE(image.loadBMP(name));
		ASSERT_EQ(image.paletteSize, 256);
		EXPECT_EQ(std::vector<uint8_t>(image.palette, image.palette + 1024),
		          std::vector<uint8_t>(reference.palette, reference.palette + 1024));
		// Nothing was drawn on either image, so the pixel is the blank index FF, which the palette
		// shows as opaque magenta.
		EXPECT_EQ(image.getPixel(0, 0), NColor8(255, 0, 255, 255));
	}
}
