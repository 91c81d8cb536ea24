/*
 * Pairs the HUD shader with the default font's sheet.
 */
#include "NDefaultMenuFontMaterial.h"

NDefaultMenuFontMaterial::NDefaultMenuFontMaterial()
{
	SetSources("__ZELM_Default_HUD.fxo", "__Default_Font Shader", "Font_Tahoma_8_256.dds",
	           "__Default_Font_Tahoma_8");
}
