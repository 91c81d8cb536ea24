#pragma once

#include "SheetLayout.h"

// The sheet as an uncompressed 32-bit DDS texture: white everywhere, the coverage in alpha, top row first.
bool WriteSheetTexture(const SheetLayout& sheet, const char* path);

// The glyph mapping in the tagged form ("font", a reserved word, the glyph count, 14 metric words with
// the line height first, then per glyph a 16-bit code, its width, its texture rectangle and spacings).
bool WriteSheetMapping(const SheetLayout& sheet, int ascender, int descender, int pixelSize,
                       const char* path);
