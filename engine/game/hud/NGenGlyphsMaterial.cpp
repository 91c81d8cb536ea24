/*
 * Pairs the default glyph shader with the generic controller sheet.
 */
#include "NGenGlyphsMaterial.h"

NGenGlyphsMaterial::NGenGlyphsMaterial()
{
	SetSources("__ZELM_Default_Glyph.fxo", "__Default_Glyph Shader", "gen_dxt5.dds", "GEN_BUTTONS_GLYPHS");
}
