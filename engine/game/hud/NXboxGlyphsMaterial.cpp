/*
 * Pairs the default glyph shader with the Xbox-style sheet.
 */
#include "NXboxGlyphsMaterial.h"

NXboxGlyphsMaterial::NXboxGlyphsMaterial()
{
	SetSources("__ZELM_Default_Glyph.fxo", "__Default_Glyph Shader", "xbox_dxt5.dds", "XBOX_BUTTONS_GLYPHS");
}
