/*
 * Loads the card's effect and picture under fixed names, answers the shader's requests for card
 * and scroll, and releases both names on destruction. The shader is given the texture by name, not
 * by pointer, so loading, binding and release must all use the same name.
 */
#include "CRTRefMaterial.h"

#include "MaterialEffect.h"
#include "MaterialTexture.h"
#include "NBaseGame.h"
#include "NLogger.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NTexture.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("CRT Reference Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("CRT Reference Texture");
	return name;
}
} // namespace

CRTRefMaterial::CRTRefMaterial()
{
	UseEffect(*this, "crtref.fxo", ShaderName(), NHashedString("CRTRefTech"));
	const NTexture* card = NRenderer::GetInstance()->loadTexture("crtref.bmp", TextureName(), "ntsc.pal");
	// A failed load is only logged: construction goes on, and the destructor still releases the
	// name.
	if (!card || !card->handle || card->width <= 0 || card->height <= 0)
		NLogger::Log("The CRT reference card crtref.bmp could not be read; the reference picture is black");
}

CRTRefMaterial::~CRTRefMaterial()
{
	ReleaseEffect(*this, ShaderName());
	ReleaseTexture(TextureName());
}

bool CRTRefMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString CARD("CRTRefTex");
	static const NHashedString SCROLL("Scroll");
	if (mapping->name == CARD)
		mapping->SetStringValue(TextureName());
	else if (mapping->name == SCROLL)
	{
		const NBaseGame* game = NBaseGame::GetRunningInstance();
		// Without a running game the scroll stays at 0.
		mapping->SetFloatValue(game ? game->gameTime : 0.0f);
	}
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
