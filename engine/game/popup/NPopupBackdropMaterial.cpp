/*
 * Supplies the band's shader parameters in a fixed order: its own two fractions, then whatever the
 * base class resolves, then a zero opacity. The effect is taken in the constructor and released in
 * the destructor under one shared shader name.
 */
#include "NPopupBackdropMaterial.h"

#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Popup_Backdrop Shader");
	return name;
}
} // namespace

NPopupBackdropMaterial::NPopupBackdropMaterial()
{
	UseEffect(*this, "__ZELM_Popup_Backdrop.fxo", ShaderName(), NHashedString("Backdrop"));
}

NPopupBackdropMaterial::~NPopupBackdropMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool NPopupBackdropMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                      NShaderParamInformant* source)
{
	static const NHashedString width("WidthFraction");
	static const NHashedString height("HeightFraction");
	static const NHashedString opacity("BackdropOpacity");
	if (mapping->name == width)
	{
		mapping->SetFloatValue(widthFraction);
		return true;
	}
	if (mapping->name == height)
	{
		mapping->SetFloatValue(heightFraction);
		return true;
	}
	// Asked before the opacity fallback, so that a value found through the base class wins over
	// the 0 below.
	if (NMaterial::SetParam(mapping, pass, source))
	{
		return true;
	}
	// Without a pop-up component behind it the band stays unseen, whoever shows it.
	if (mapping->name == opacity)
	{
		mapping->SetFloatValue(0.0f);
		return true;
	}
	return false;
}
