/*
 * Names the highlight quad's effect and texture, and offers each parameter to the menu opacity
 * colour before leaving it to the base material.
 */
#include "NMenuQuadMaterial.h"

#include "MenuOpacityColor.h"
#include "NShaderParamMapping.h"

NMenuQuadMaterial::NMenuQuadMaterial()
{
	SetSources("__ZELM_Default_Menu_Quad.fxo", "__Default_Menu_Quad Shader", "menu_quad.dds", "MENU_QUAD_TEXTURE");
}

bool NMenuQuadMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	if (SetMenuOpacityColor(mapping))
		return true;
	return NDefaultHUDMaterial_Menu::SetParam(mapping, pass, source);
}
