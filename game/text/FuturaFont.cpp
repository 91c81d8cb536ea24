/*
 * Fills the font's glyph mapping as soon as it is constructed.
 */
#include "FuturaFont.h"

#include "FontMappingFile.h"

FuturaFont::FuturaFont()
{
	ReadFontMapping(*this, "ProbaPro_40_1024.uv");
}
