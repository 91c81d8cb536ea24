/*
 * Pairs the anaglyph glyph shader with the Xbox pixel sheet.
 */
#include "XboxGlyphsMaterial_Screen.h"

XboxGlyphsMaterial_Screen::XboxGlyphsMaterial_Screen()
{
	SetSources("anag_glyph.fxo", "Anaglyph Glyph Shader", "xbox_pixel.dds", "XBOX_BUTTONS_GLYPHS_PIXEL");
}
