/*
 * Names the panel's effect and texture, and answers the slicing numbers that are the same for all
 * panels, while those that vary with size come from NMenuUnderlay::SetParam. The texture name must
 * match the one given there for elemTex.
 */
#include "NMenuUnderlayMaterial.h"

#include "MenuOpacityColor.h"
#include "NShaderParamMapping.h"

NMenuUnderlayMaterial::NMenuUnderlayMaterial()
{
	SetSources("__ZELM_Default_Menu_Underlay.fxo", "__Default_Menu_Underlay Shader", "menu_underlay.dds",
	           "MENU_UNDERLAY_TEXTURE");
}

bool NMenuUnderlayMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                     NShaderParamInformant* source)
{
	static const NHashedString texSize("TexSize");
	static const NHashedString texSplit("TexSplit");
	static const NHashedString centerScale("CenterScale");
	// A split of 0.25 on 64 texels makes each corner 16 texels wide.
	const NHashedString name = mapping->name;
	if (name == texSize)
		mapping->SetFloatValue(TEX_SIZE);
	else if (name == texSplit)
		mapping->SetFloatValue(TEX_SPLIT);
	else if (name == centerScale)
		mapping->SetFloatValue(CENTER_SCALE);
	else if (!SetMenuOpacityColor(mapping))
		return NDefaultHUDMaterial_Menu::SetParam(mapping, pass, source);
	return true;
}
