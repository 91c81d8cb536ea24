/*
 * Draws the flat logo by answering two shader parameters itself, a scale matrix and a texture
 * name, and passing the rest to the base material. The constructor takes one use of the effect and
 * one of the texture, and the destructor gives both back under the same names.
 */
#include "NZUPMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NMat4.h"
#include "NShaderParamMapping.h"
#include "NTexture.h"
#include "NVec3.h"
#include "SplashTexture.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Default_ZUP Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("__Default_ZUP Texture");
	return name;
}

float ScreenAspect()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && game->logicalAspect > 0.0f ? game->logicalAspect : 4.0f / 3.0f;
}
} // namespace

NZUPMaterial::NZUPMaterial()
{
	UseEffect(*this, "__ZELM_ZUP.fxo", ShaderName(), NHashedString("ZUPTech"));
	// This comes after the effect because a failed load clears the material's techniques, which
	// must stay cleared for the logo to be left out.
	texture = UseSplashTexture(*this, "zup.dds", TextureName());
}

NZUPMaterial::~NZUPMaterial()
{
	ReleaseEffect(*this, ShaderName());
	ReleaseSplashTexture(TextureName());
}

bool NZUPMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString zupTexture("ZUPTexture");
	if (mapping->name == wvpMat)
	{
		// A loaded texture has a height above 0, checked by UseSplashTexture, so the division is
		// sound.
		const float r = texture ? (float)texture->width / (float)texture->height : 1.0f;
		const float a = ScreenAspect();
		// For a texture twice as wide as high, an aspect of 16:9 gives about (0.695, 0.618) and an
		// aspect of 1 gives (0.927, 0.4635). Multiplying x by the aspect yields twice y in both
		// cases, so the proportions hold; the two formulas also agree at 4:3.
		const NVec3 scale = a >= 1.3333334f ? NVec3(0.618f * r / a, 0.618f, 0.618f)
		                                    : NVec3(0.618f * 0.75f * r, 0.618f * 0.75f * a, 0.618f);
		mapping->SetMatrixValue(CreateScaleMatrix(scale));
	}
	else if (mapping->name == zupTexture)
		mapping->SetStringValue(TextureName());
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
