/*
 * Uses the same four sources as NXboxGlyphsMaterial, on the menu base.
 */
#include "NXboxGlyphsMaterial_Menu.h"

NXboxGlyphsMaterial_Menu::NXboxGlyphsMaterial_Menu()
{
	SetSources("__ZELM_Default_Glyph.fxo", "__Default_Glyph Shader", "xbox_dxt5.dds", "XBOX_BUTTONS_GLYPHS");
}
