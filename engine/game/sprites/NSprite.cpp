/*
 * Ties a drawn sprite to one cached texture: loading keeps the cache name beside the pointer, the
 * "DiffuseMap" answer hands out that name, and destruction gives the texture back under it.
 */
#include "NSprite.h"

#include "NMaterialInterface.h"
#include "NRenderer.h"
#include "NShader.h"
#include "NShaderParamMapping.h"
#include "NSpriteComponent.h"
#include "NTechnique.h"
#include "NTexture.h"

NSprite::~NSprite()
{
	if (NMaterialInterface* material = GetMaterial())
	{
		NTechnique* technique = material->GetTechniqueForPass(NHashedString());
		if (technique != nullptr && technique->shader != nullptr)
		{
			technique->shader->ClearAllParams();
		}
	}
	if (texture != nullptr)
	{
		NRenderer::GetInstance()->unloadTexture(textureName);
	}
	// The cast yields null when the informant was cleared, as a component that goes first does.
	// The pointer comparison leaves alone a component that already holds a different sprite.
	auto* component = dynamic_cast<NSpriteComponent*>(deferredSPI);
	if (component != nullptr && component->sprite == this)
	{
		component->sprite = nullptr;
	}
}

bool NSprite::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString DiffuseMap("DiffuseMap");
	if (mapping->name == DiffuseMap)
	{
		mapping->SetStringValue(textureName);
		return true;
	}
	return NRenderableInst::SetParam(mapping, pass, source);
}

void NSprite::LoadTex(const NString& file, NHashedString name)
{
	textureName = name;
	texture = NRenderer::GetInstance()->loadTexture(file.GetText(), name, nullptr);
}

NVec2 NSprite::GetTextureDimensions() const
{
	return texture ? NVec2((float)texture->width, (float)texture->height) : NVec2(0.0f, 0.0f);
}
