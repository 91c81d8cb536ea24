/*
 * Names the shader and texture that FuturaFont's glyphs are drawn with.
 */
#include "FuturaFontMaterial.h"

FuturaFontMaterial::FuturaFontMaterial()
{
	SetSources("__ZELM_Default_HUD.fxo", "__Default_Font Shader", "ProbaPro_40_1024.dds", "FONT_ProbaPro_40_1024");
}
