/*
 * Copies the menu manager's current colour into the mapping at each request, leaving a mapping of
 * another name untouched.
 */
#include "MenuOpacityColor.h"

#include "NColor32f.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

bool SetMenuOpacityColor(NShaderParamMapping* mapping)
{
	static const NHashedString opacityColor("OpacityColor");
	if (mapping->name != opacityColor)
		return false;
	const NColor32f color(NMenuMgr::GetInstance()->color);
	mapping->SetVectorValue(NVec4(color.r, color.g, color.b, color.a));
	return true;
}
