// fontsheet: renders the characters of Windows-1252 text (printable ASCII, Latin-1 and the
// typographic punctuation of 0x80-0x9F) from a font file onto a square sheet, and writes the sheet
// as a texture the engine loads and the ".uv" mapping its bitmap font reads. "fontsheet grid" takes
// the glyphs of a pixel font painted as a grid of cells instead.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FontRasterizer.h"
#include "GridGlyphs.h"
#include "NImage.h"
#include "NStreamMgr.h"
#include "SheetFiles.h"
#include "SheetLayout.h"

namespace
{
const int MIN_PIXEL_SIZE = 4;
const int MAX_PIXEL_SIZE = 256;
const int MIN_SHEET_SIZE = 16;
const int MAX_SHEET_SIZE = 8192;
const int MAX_CELL_SIZE = 256;
const int LAST_CODE = 0xFFFF;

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
	        "       fontsheet grid <image.bmp> <cell width> <cell height> <first code> <sheet size> <sheet.dds>"
	        " <mapping.uv>\n"
	        "  pixel size %d-%d, cell sides 1-%d, first code 0-%d, sheet size %d-%d (the sheet is square)\n",
	        MIN_PIXEL_SIZE, MAX_PIXEL_SIZE, MAX_CELL_SIZE, LAST_CODE, MIN_SHEET_SIZE, MAX_SHEET_SIZE);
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

bool Write(const SheetLayout& sheet, int ascender, int descender, int pixelSize, const char* texture,
           const char* mapping)
{
	if (!WriteSheetTexture(sheet, texture) || !WriteSheetMapping(sheet, ascender, descender, pixelSize, mapping))
	{
		fprintf(stderr, "fontsheet: cannot write %s or %s\n", texture, mapping);
		return false;
	}
	printf("%s: %zu glyphs, line height %d, on a %d x %d sheet %s\n", mapping, sheet.Cells().size(),
	       sheet.LineHeight(), sheet.Size(), sheet.Size(), texture);
	return true;
}

// The engine reads images through its content sources, so the image's folder becomes one.
bool LoadImage(const char* path, NImage& image)
{
	const bool loaded = image.loadBMP(NStreamMgr::GetInstance()->AddFolderOfFile(path));
	NStreamMgr::GetInstance()->CloseAllSources();
	return loaded;
}

// fontsheet grid <image.bmp> <cell width> <cell height> <first code> <sheet size> <sheet.dds> <mapping.uv>
int Grid(int argc, char** argv)
{
	int cellWidth = 0, cellHeight = 0, firstCode = 0, sheetSize = 0;
	if (argc != 9 || !ParseNumber(argv[3], 1, MAX_CELL_SIZE, cellWidth) ||
	    !ParseNumber(argv[4], 1, MAX_CELL_SIZE, cellHeight) || !ParseNumber(argv[5], 0, LAST_CODE, firstCode) ||
	    !ParseNumber(argv[6], MIN_SHEET_SIZE, MAX_SHEET_SIZE, sheetSize))
		return Usage();
	NImage image;
	if (!LoadImage(argv[2], image))
	{
		fprintf(stderr, "fontsheet: %s cannot be read as a BMP image\n", argv[2]);
		return 1;
	}
	std::vector<RasterGlyph> glyphs;
	std::string error;
	if (!GridGlyphs::Read(image, cellWidth, cellHeight, (unsigned int)firstCode, glyphs, error))
	{
		fprintf(stderr, "fontsheet: %s: %s\n", argv[2], error.c_str());
		return 1;
	}
	SheetLayout sheet(sheetSize, cellHeight, cellHeight);
	for (const RasterGlyph& glyph : glyphs)
	{
		if (!sheet.Add(glyph))
		{
			fprintf(stderr, "fontsheet: no room left on the sheet for U+%04X; take a larger sheet\n", glyph.code);
			return 1;
		}
	}
	return Write(sheet, cellHeight, 0, cellHeight, argv[7], argv[8]) ? 0 : 1;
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
	if (argc > 1 && std::string(argv[1]) == "grid")
		return Grid(argc, argv);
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
	return Write(sheet, font.Ascender(), font.Descender(), pixelSize, argv[4], argv[5]) ? 0 : 1;
}
