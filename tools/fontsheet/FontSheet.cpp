// fontsheet: renders the characters of Windows-1252 text (printable ASCII, Latin-1 and the
// typographic punctuation of 0x80-0x9F) from a font file onto a square sheet, and writes the sheet
// as a texture the engine loads and the ".uv" mapping its bitmap font reads.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FontRasterizer.h"
#include "SheetFiles.h"
#include "SheetLayout.h"

namespace
{
const int MIN_PIXEL_SIZE = 4;
const int MAX_PIXEL_SIZE = 256;
const int MIN_SHEET_SIZE = 16;
const int MAX_SHEET_SIZE = 8192;

std::vector<unsigned int> CharacterSet()
{
	std::vector<unsigned int> codes;
	for (unsigned int code = 0x20; code <= 0x7E; ++code)
		codes.push_back(code);
	for (unsigned int code = 0xA0; code <= 0xFF; ++code)
		codes.push_back(code);
	const unsigned int extra[] = {0x152,  0x153,  0x160,  0x161,  0x178,  0x17D,  0x17E,  0x192,  0x2C6,
	                              0x2DC,  0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
	                              0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
	codes.insert(codes.end(), std::begin(extra), std::end(extra));
	return codes;
}

int Usage()
{
	fprintf(stderr,
	        "usage: fontsheet <font file> <pixel size> <sheet size> <sheet.dds> <mapping.uv>\n"
	        "  pixel size %d-%d, sheet size %d-%d (the sheet is square)\n",
	        MIN_PIXEL_SIZE, MAX_PIXEL_SIZE, MIN_SHEET_SIZE, MAX_SHEET_SIZE);
	return 2;
}

bool ParseNumber(const char* text, int low, int high, int& value)
{
	char* end = nullptr;
	const long parsed = strtol(text, &end, 10);
	if (end == text || *end != 0 || parsed < low || parsed > high)
		return false;
	value = (int)parsed;
	return true;
}

// Characters the face lacks are left out of the mapping; the font then skips them when drawing.
bool Lay(FontRasterizer& font, SheetLayout& sheet)
{
	int missing = 0;
	for (unsigned int code : CharacterSet())
	{
		RasterGlyph glyph;
		if (!font.Render(code, glyph))
		{
			++missing;
			continue;
		}
		if (!sheet.Add(glyph))
		{
			fprintf(stderr, "fontsheet: no room left on the sheet for U+%04X; take a larger sheet\n", code);
			return false;
		}
	}
	if (missing > 0)
		fprintf(stderr, "fontsheet: %d characters are not in the font and are left out\n", missing);
	if (sheet.ClippedRows() > 0)
		fprintf(stderr, "fontsheet: %d pixel rows reached outside their line and were cut\n",
		        sheet.ClippedRows());
	return true;
}
} // namespace

int main(int argc, char** argv)
{
	int pixelSize = 0;
	int sheetSize = 0;
	if (argc != 6 || !ParseNumber(argv[2], MIN_PIXEL_SIZE, MAX_PIXEL_SIZE, pixelSize) ||
	    !ParseNumber(argv[3], MIN_SHEET_SIZE, MAX_SHEET_SIZE, sheetSize))
		return Usage();
	FontRasterizer font;
	std::string error;
	if (!font.Open(argv[1], pixelSize, error))
	{
		fprintf(stderr, "fontsheet: %s\n", error.c_str());
		return 1;
	}
	SheetLayout sheet(sheetSize, font.Ascender() + font.Descender(), font.Ascender());
	if (!Lay(font, sheet))
		return 1;
	if (!WriteSheetTexture(sheet, argv[4]) ||
	    !WriteSheetMapping(sheet, font.Ascender(), font.Descender(), pixelSize, argv[5]))
	{
		fprintf(stderr, "fontsheet: cannot write %s or %s\n", argv[4], argv[5]);
		return 1;
	}
	printf("%s: %zu glyphs, line height %d, on a %d x %d sheet %s\n", argv[5], sheet.Cells().size(),
	       sheet.LineHeight(), sheetSize, sheetSize, argv[4]);
	return 0;
}
