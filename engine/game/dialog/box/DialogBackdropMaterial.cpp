/*
 * Answers the shader's parameter requests for the dialog box from three public fields: the two
 * size fractions and the anchor. SetParam offers each name to the placement, the slices and the
 * stereo settings in turn, and passes what none of them knows to NMaterial. The constructor
 * acquires the effect and the texture under fixed names, and the destructor gives both back under
 * the same names.
 */
#include "DialogBackdropMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NMat4.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NTexMgr.h"
#include "StereoParams.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Anaglyph Backdrop Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("__Default_HUD_Backdrop Texture");
	return name;
}

// The corner's pixels over the box's height: 0 for a box of no height, rather than infinity.
float Ratio(float numerator, float boxPixels)
{
	return boxPixels > 0.0f ? numerator / boxPixels : 0.0f;
}
} // namespace

DialogBackdropMaterial::DialogBackdropMaterial()
{
	UseEffect(*this, "anag_backdrop.fxo", ShaderName(), NHashedString("BackdropTech"));
	NRenderer::GetInstance()->loadTexture("halc_textbox.bmp", TextureName(), nullptr);
}

DialogBackdropMaterial::~DialogBackdropMaterial()
{
	ReleaseEffect(*this, ShaderName());
	// Without a texture manager the unload is skipped.
	if (NTexMgr::Instance)
		NTexMgr::Instance->unloadTexture(TextureName());
}

bool DialogBackdropMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                      NShaderParamInformant* source)
{
	const NHashedString name = mapping->name;
	if (SetPlacement(mapping, name) || SetSlices(mapping, name) || SetStereoParam(mapping, -0.5f))
		return true;
	return NMaterial::SetParam(mapping, pass, source);
}

// The quad spans the whole clip space: scaled to the box, lifted to its edge, moved right.
bool DialogBackdropMaterial::SetPlacement(NShaderParamMapping* mapping, NHashedString name) const
{
	static const NHashedString wvpMat("wvpMat");
	if (name != wvpMat)
		return false;
	if (anchor != 0 && anchor != 1)
		return true;
	const float w = widthFraction, h = heightFraction;
	// Clip space is 2 units high for 224 pixels, so 1/7 is 16 pixels. A box of 56 pixels has h =
	// 0.25; at the top it is lifted by 0.607, which puts its upper edge at 0.857, or 1 - 1/7.
	const float lift = anchor == 0 ? 1.0f - h - 1.0f / 7.0f : h - 1.0f + 1.0f / 7.0f;
	// A box 208 pixels wide has w = 0.8125 and moves right by 0.0625, so it spans -0.75 to 0.875:
	// 32 pixels free on the left, 16 on the right.
	mapping->SetMatrixValue(CreateScaleMatrix(NVec3(w, h, 1.0f)) *
	                        CreateTranslationMatrix(NVec3(0.0f, lift, 0.0f)) *
	                        CreateTranslationMatrix(NVec3(0.875f - w, 0.0f, 0.0f)));
	return true;
}

bool DialogBackdropMaterial::SetSlices(NShaderParamMapping* mapping, NHashedString name) const
{
	static const NHashedString texture("BackdropTexture"), aspect("AspectRatio"), size("TexSize"),
	    split("TexSplit"), corner("CornerScale"), centre("CenterScale"), mask("MaskColor"),
	    opacity("BackdropOpacity");
	// Back to pixels, since the ratios below are relative to the height: 208 by 56 pixels gives an
	// aspect of 3.71 and a corner of 8 / 56 = 0.143.
	const float boxHeight = heightFraction * 224.0f;
	if (name == texture)
		mapping->SetStringValue(TextureName());
	else if (name == aspect)
		mapping->SetFloatValue(Ratio(widthFraction * 256.0f, boxHeight));
	else if (name == size)
		mapping->SetFloatValue(32.0f);
	else if (name == split)
		mapping->SetFloatValue(0.25f);
	else if (name == corner)
		mapping->SetFloatValue(Ratio(8.0f, boxHeight));
	else if (name == centre)
		mapping->SetFloatValue(3.0f);
	else if (name == mask)
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
	else if (name == opacity)
	{
		const NBaseGame* game = NBaseGame::GetRunningInstance();
		mapping->SetFloatValue(game && game->OpaqueDialogBoxes ? 1.0f : 0.0f);
	}
	else
		return false;
	return true;
}
