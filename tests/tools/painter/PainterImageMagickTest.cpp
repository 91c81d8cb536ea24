/*
 * Paints small images from text, has identify and convert read the files back, and compares what
 * they report with what was painted. ReadWithMagick gathers the format line and the pixels of one
 * file. For colour images the pixels are turned back into legend characters and matched with the
 * painted rows; for the indexed image they are matched with the pixels NImage loads from the same
 * file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "LegendRows.h"
#include "NImage.h"
#include "PaintFolder.h"

// ImageMagick, a reader that shares no code with the engine, reads the painted BMP and DDS files
// as the engine does. The programs are called by their Debian paths.

namespace
{
// Serves both as source text and as the key for reading pixels back. Two digits give a palette
// index, six an opaque colour, eight a colour with alpha: g is green at alpha 80, so it appears
// only in the rgba images.
const char LEGEND[] = "a = 00\nw = 20\nx = 16\n. = FF\nr = FF0000\ng = 00FF0080\nk = 000000\n";

// What ImageMagick makes of a file: "format width height class", and RGBA bytes first row first.
struct MagickView
{
	std::string identity;
	std::vector<uint8_t> rgba;
};

MagickView ReadWithMagick(const std::string& path)
{
	MagickView view;
	ToolRun identify("/usr/bin/identify", {"-format", "%m %w %h %r", path});
	// EXPECT, since ASSERT needs a void function. After a failed run the caller's size check stops
	// the test.
	EXPECT_EQ(identify.status, 0) << identify.err;
	view.identity = identify.out;
	// Lines "x,y: (channels)  #RRGGBB[AA]  name" after one comment line.
	ToolRun convert("/usr/bin/convert", {path, "-depth", "8", "txt:-"});
	EXPECT_EQ(convert.status, 0) << convert.err;
	std::istringstream lines(convert.out);
	std::string line;
	while (std::getline(lines, line))
	{
		const size_t hash = line.find('#');
		if (line.empty() || hash == 0 || hash == std::string::npos)
			continue;
		std::string hex = line.substr(hash + 1, line.find(' ', hash) - hash - 1);
		// An image without alpha gives six digits; FF keeps it at four bytes a pixel, so FF0000
		// becomes 255, 0, 0, 255.
		if (hex.size() == 6)
			hex += "FF";
		for (size_t i = 0; i + 1 < hex.size(); i += 2)
			view.rgba.push_back((uint8_t)strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
	}
	return view;
}
} // namespace

TEST(PainterImageMagick, ColourImagesReadAsTheirText)
{
	PaintFolder folder;
	ASSERT_EQ(folder
	              .Paint(std::string("colours\n") + LEGEND +
	                     "\nimage c.bmp 3 2 rgb\ngrid 0 0\nrkk\nkrr\n"
	                     "image t.bmp 2 1 rgba\ngrid 0 0\nrg\n"
	                     "image t.dds 2 2 rgba\ngrid 0 0\nrg\ngr\n"
	                     "image c.dds 3 1 rgb\ngrid 0 0\nkrk\n")
	              .status,
	          0);
	const struct
	{
		const char* name;
		const char* identity;
		std::vector<std::string> rows;
	} images[] = {
	    {"c.bmp", "BMP3 3 2 DirectClass sRGB ", {"rkk", "krr"}},
	    {"t.bmp", "BMP3 2 1 DirectClass sRGB Matte", {"rg"}},
	    {"t.dds", "DDS 2 2 DirectClass sRGB Matte", {"rg", "gr"}},
	    {"c.dds", "DDS 3 1 DirectClass sRGB Matte", {"krk"}},
	};
	for (const auto& image : images)
	{
		SCOPED_TRACE(image.name);
		const MagickView view = ReadWithMagick(folder.OutFile(image.name));
		EXPECT_EQ(view.identity, image.identity);
		const int width = (int)image.rows[0].size();
		const int height = (int)image.rows.size();
		ASSERT_EQ(view.rgba.size(), (size_t)width * height * 4);
		EXPECT_EQ(LegendRows(LEGEND).Of(view.rgba, width, height), image.rows);
	}
}

TEST(PainterImageMagick, IndexedImagesShowThePaletteColours)
{
	PaintFolder folder;
	ASSERT_EQ(
	    folder.Paint(std::string("colours\n") + LEGEND + "\nimage i.bmp 3 2 indexed\ngrid 0 0\nawx\n.xa\n")
	        .status,
	    0);
	const MagickView view = ReadWithMagick(folder.OutFile("i.bmp"));
	EXPECT_EQ(view.identity, "BMP3 3 2 PseudoClass sRGB ");
	NImage image;
	ASSERT_TRUE(image.loadBMP("i.bmp"));
	ASSERT_EQ(view.rgba.size(), 3u * 2u * 4u);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
		{
			const uint8_t* p = &view.rgba[((size_t)y * 3 + x) * 4];
			EXPECT_EQ(NColor8(p[0], p[1], p[2], p[3]), image.getPixel(x, y)) << x << "," << y;
		}
	// A fixed colour for index FF, as two readers could agree on a wrong one.
	EXPECT_EQ(image.getPixel(0, 1), NColor8(255, 0, 255, 255));
}
