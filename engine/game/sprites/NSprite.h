#pragma once

#include "NHashedString.h"
#include "NRenderableInst.h"
#include "NString.h"
#include "NVec2.h"

class NTexture;

// A definition-built entity's drawn sprite: an instance of the application's sprite template with
// one sheet texture from the cache. It answers "DiffuseMap" with the texture's cache name; every
// other parameter goes on to its deferred informant, the sprite component that made it.
class NSprite : public NRenderableInst
{
public:
	NSprite() = default;
	NSprite(const NSprite&) = delete;
	NSprite& operator=(const NSprite&) = delete;
	// Clears the material's effect parameters (they may point into this sprite's chain), gives the
	// texture back to the cache and tells the sprite component it is gone.
	~NSprite() override;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	// Loads the file through the texture cache under the name; a name already cached keeps its
	// texture whatever the file.
	virtual void LoadTex(const NString& file, NHashedString name);
	// Width and height in texels; (0, 0) without a texture.
	NVec2 GetTextureDimensions() const;

	NHashedString textureName;
	NTexture* texture = nullptr;
};
