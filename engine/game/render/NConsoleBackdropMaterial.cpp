#include "NConsoleBackdropMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NMath.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Console_Backdrop Shader");
	return name;
}
} // namespace

NConsoleBackdropMaterial::NConsoleBackdropMaterial(bool menuOpacity) : useMenuOpacity(menuOpacity)
{
	UseEffect(*this, "__ZELM_Console_Backdrop.fxo", ShaderName(), NHashedString("Backdrop"));
}

NConsoleBackdropMaterial::~NConsoleBackdropMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool NConsoleBackdropMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                        NShaderParamInformant* source)
{
	static const NHashedString invHalfHeight("invHalfScreenHeight");
	static const NHashedString opacity("BackdropOpacity");
	const NHashedString name = mapping->name;
	if (name == invHalfHeight)
	{
		const NBaseGame* game = NBaseGame::GetRunningInstance();
		mapping->SetFloatValue(2.0f * NormalizeFactor(game ? (float)game->logicalHeight : 0.0f));
	}
	else if (name == opacity)
		mapping->SetFloatValue(useMenuOpacity ? NMenuMgr::GetInstance()->GetOpacityForBackdrop() : 1.0f);
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
