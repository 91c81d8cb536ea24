/*
 * Loads the font's glyph mapping from its file on construction.
 */
#include "NDefaultFont.h"

NDefaultFont::NDefaultFont()
{
	LoadMapping("Font_Tahoma_8_256.uv");
}
