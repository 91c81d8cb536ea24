/*
 * Pairs the anaglyph glyph shader with the status icons' sheet.
 */
#include "StatusGlyphsMaterial_Screen.h"

StatusGlyphsMaterial_Screen::StatusGlyphsMaterial_Screen()
{
	SetSources("anag_glyph.fxo", "Anaglyph Glyph Shader", "status_glyphs.dds", "STATUS_GLYPHS");
}
