#pragma once

#include "NSerialComponent.h"
#include "NShaderParamInformant.h"
#include "NVec2.h"

class NSprite;

// Builds an entity's sprite from the definition keys "Name" and "Sheet" and answers the sprite's
// per-draw parameters: the world-view-projection from the spatial and camera components, the
// sheet's texture matrix from the animation component and the stereo parameters from the anaglyph
// component and the application. The sprite belongs to the entity's renderable component; the
// sprite component is its deferred informant and unlinks itself when it goes first.
class NSpriteComponent : public NSerialComponent, public NShaderParamInformant
{
	NRTTI_DECLARE(NSpriteComponent, NSerialComponent)

public:
	// Unlinks the sprite from this component, and destroys it when no renderable component holds
	// it: nothing else would, and it must not stay drawn asking a freed informant.
	~NSpriteComponent() override;

	// With both keys, replaces the sprite by a new one in the application's sprite group, filed
	// under the null name in the renderable component, which also has it load the sheet.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	// Answers the eight per-sprite names, also when the supplying component is missing; any
	// other name goes to the (never set) deferred informant.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The sheet's size in texels; (0, 0) without a sprite or a loaded sheet.
	NVec2 GetTextureDimensions() const;

	NSprite* sprite = nullptr;

private:
	// The renderable component's hold on the sprite under the null name.
	bool RegisterHoldsSprite();
	NMat4 TextureMatrix();
};
