/*
 * Pairs the anaglyph glyph shader with the generic controller's pixel sheet.
 */
#include "GenGlyphsMaterial_Screen.h"

GenGlyphsMaterial_Screen::GenGlyphsMaterial_Screen()
{
	SetSources("anag_glyph.fxo", "Anaglyph Glyph Shader", "gen_pixel.dds", "GEN_BUTTONS_GLYPHS_PIXEL");
}
