/*
 * Points the inherited HUD material at its glyph effect and icon texture.
 */
#include "StatusGlyphsMaterial_Screen.h"

StatusGlyphsMaterial_Screen::StatusGlyphsMaterial_Screen()
{
	SetSources("__ZELM_Default_Glyph.fxo", "__Default_Glyph Shader", "status_glyphs.dds", "STATUS_GLYPHS");
}
