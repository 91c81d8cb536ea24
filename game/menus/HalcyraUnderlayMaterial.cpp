/*
 * Feeds the panel's shader its texture and slicing values, and passes every parameter name it does
 * not know to the base material.
 */
#include "HalcyraUnderlayMaterial.h"

#include "NColor32f.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

HalcyraUnderlayMaterial::HalcyraUnderlayMaterial()
{
	SetSources("__ZELM_Default_Menu_Underlay.fxo", "__Default_Menu_Underlay Shader", "halc_underlay.dds",
	           "MENU_UNDERLAY_TEXTURE");
}

bool HalcyraUnderlayMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                       NShaderParamInformant* source)
{
	static const NHashedString opacityColor("OpacityColor"), texSize("TexSize"), texSplit("TexSplit"),
	    centerScale("CenterScale");
	const NHashedString name = mapping->name;
	if (name == opacityColor)
	{
		// Read from the menu manager at each request rather than stored, so the panel follows the
		// menus' current colour and alpha.
		const NColor32f colour(NMenuMgr::GetInstance()->color);
		mapping->SetVectorValue(NVec4(colour.r, colour.g, colour.b, colour.a));
	}
	else if (name == texSize)
		mapping->SetFloatValue(256.0f);
	else if (name == texSplit)
		mapping->SetFloatValue(0.25f);
	else if (name == centerScale)
		mapping->SetFloatValue(3.0f);
	else
		return NDefaultHUDMaterial_Menu::SetParam(mapping, pass, source);
	return true;
}
