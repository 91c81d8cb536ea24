/*
 * Turns characters of a font file into 8-bit coverage bitmaps through FreeType. Open must succeed
 * before the other methods are called, since they all go through the face it loads and sizes.
 * FreeType reuses one glyph slot per face, so Render copies the pixels out before the next load
 * overwrites them.
 */
#include "FontRasterizer.h"

#include <cstring>

namespace
{
// FreeType measures in 64ths of a pixel. Any remainder counts as a whole pixel: 64 gives 1, 65
// gives 2.
int CeilPixels(FT_Pos value)
{
	return (int)((value + 63) >> 6);
}

int RoundPixels(FT_Pos value)
{
	// Rounds to the nearest pixel: 95 gives 1, 96 gives 2.
	return (int)((value + 32) >> 6);
}
} // namespace

FontRasterizer::~FontRasterizer()
{
	// The face goes first, because releasing the library also destroys its faces.
	if (face)
		FT_Done_Face(face);
	if (library)
		FT_Done_FreeType(library);
}

bool FontRasterizer::Open(const char* path, int pixelSize, std::string& error)
{
	if (FT_Init_FreeType(&library) != 0)
	{
		error = "FreeType did not start";
		return false;
	}
	if (FT_New_Face(library, path, 0, &face) != 0)
	{
		error = std::string(path) + " is not a font file FreeType reads";
		return false;
	}
	if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelSize) != 0)
	{
		error = "the font has no size of " + std::to_string(pixelSize) + " pixels";
		return false;
	}
	return true;
}

bool FontRasterizer::Render(unsigned int code, RasterGlyph& glyph)
{
	const FT_UInt index = FT_Get_Char_Index(face, code);
	// Index 0 is the font's placeholder for a missing character, which must not pass as a real
	// glyph.
	if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
		return false;
	const FT_GlyphSlot slot = face->glyph;
	const FT_Bitmap& bitmap = slot->bitmap;
	// A blank such as the space has no rows and passes, leaving empty coverage but a valid
	// advance.
	if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
		return false;
	glyph.code = code;
	glyph.width = (int)bitmap.width;
	glyph.rows = (int)bitmap.rows;
	glyph.left = slot->bitmap_left;
	glyph.top = slot->bitmap_top;
	glyph.advance = RoundPixels(slot->advance.x);
	glyph.coverage.assign((size_t)glyph.width * glyph.rows, 0);
	for (int row = 0; row < glyph.rows; ++row)
	{
		// A negative pitch means the buffer starts with the bottom row.
		const int source = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
		memcpy(glyph.coverage.data() + (size_t)row * glyph.width,
		       bitmap.buffer + (ptrdiff_t)source * (bitmap.pitch >= 0 ? bitmap.pitch : -bitmap.pitch),
		       (size_t)glyph.width);
	}
	return true;
}

int FontRasterizer::Ascender() const
{
	return CeilPixels(face->size->metrics.ascender);
}

int FontRasterizer::Descender() const
{
	// FreeType gives depths below the baseline as negative, so the sign is turned before rounding
	// up.
	return CeilPixels(-face->size->metrics.descender);
}
