/*
 * Fills the in-game font's glyph mapping when it is constructed.
 */
#include "GameFont.h"

#include "FontMappingFile.h"

GameFont::GameFont()
{
	ReadFontMapping(*this, "PressStart2P_6.uv");
}
