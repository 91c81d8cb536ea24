#pragma once

#include "NMaterial.h"

// Base of the materials of screen-space quads (text, glyphs, panels) laid out in pixels of the
// game's screen from its top-left corner, y growing downwards as negative numbers. A subclass
// names its effect and two textures in its constructor; Init loads them, the destructor gives
// back what Init took.
class NDefaultHUDMaterial : public NMaterial
{
public:
	NDefaultHUDMaterial() = default;
	~NDefaultHUDMaterial() override;
	NDefaultHUDMaterial(const NDefaultHUDMaterial&) = delete;
	NDefaultHUDMaterial& operator=(const NDefaultHUDMaterial&) = delete;

	// Loads the effect and both textures once; a second call changes nothing. A material whose
	// effect or textures cannot be read draws nothing.
	void Init();
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	const char* effectFile = nullptr;
	NHashedString shaderName;
	NHashedString technique;
	const char* elementTextureFile = nullptr;
	NHashedString elementTextureName;
	const char* modulationTextureFile = nullptr;
	NHashedString modulationTextureName;
	bool loaded = false;

protected:
	// The seven values of a quad drawn with the technique "HUD" and modulated by plain white.
	void SetSources(const char* effect, const char* shader, const char* elementFile, const char* elementName);
};
