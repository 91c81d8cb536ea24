/*
 * Pairs the default glyph shader with the interface sheet.
 */
#include "NUIGlyphsMaterial_Menu.h"

NUIGlyphsMaterial_Menu::NUIGlyphsMaterial_Menu()
{
	SetSources("__ZELM_Default_Glyph.fxo", "__Default_Glyph Shader", "uiglyphs.dds", "UI_GLYPHS");
}
