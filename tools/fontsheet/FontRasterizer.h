#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// One character rendered to an 8-bit coverage bitmap, with its placement in whole pixels.
struct RasterGlyph
{
	unsigned int code = 0;
	int width = 0;
	int rows = 0;
	// Pixels from the pen to the bitmap's left edge, and from the baseline up to its top row.
	int left = 0;
	int top = 0;
	int advance = 0;
	// rows x width bytes, top row first.
	std::vector<uint8_t> coverage;
};

// A TrueType or OpenType face through FreeType at one pixel size, antialiased and hinted.
class FontRasterizer
{
public:
	FontRasterizer() = default;
	~FontRasterizer();
	FontRasterizer(const FontRasterizer&) = delete;
	FontRasterizer& operator=(const FontRasterizer&) = delete;

	// False, with the reason in error, when the file is no font FreeType reads or the size is refused.
	bool Open(const char* path, int pixelSize, std::string& error);
	// False when the face has no glyph for the code point or cannot render it to 8-bit coverage.
	bool Render(unsigned int code, RasterGlyph& glyph);
	// Whole pixels above and below the baseline that a line needs.
	int Ascender() const;
	int Descender() const;

private:
	FT_Library library = nullptr;
	FT_Face face = nullptr;
};
