/*
 * Loads a shader effect and a texture under fixed names, then answers the shader's parameters by
 * name at draw time. The matrix is computed anew from the current aspect, slide, scale and offset
 * at each request, so screen changes and menu movement need no notification. The destructor
 * releases both resources under the names they were loaded with.
 */
#include "NDefaultCalibrationMaterial.h"

#include "MaterialEffect.h"
#include "MaterialTexture.h"
#include "NBaseGame.h"
#include "NColor32f.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NTexture.h"
#include "NVec3.h"
#include "NVec4.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Default_Calibration Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("__Default_Calibration Texture");
	return name;
}

constexpr float MENU_AREA_ASPECT = 1.3333334f;
} // namespace

NDefaultCalibrationMaterial::NDefaultCalibrationMaterial()
{
	UseEffect(*this, "__ZELM_Default_Calibration.fxo", ShaderName(), NHashedString("CalibrationTech"));
	NBaseGame* game = NBaseGame::GetRunningInstance();
	texture = NRenderer::GetInstance()->loadTexture(game ? game->GetDefaultCalibrationTextureFilename() : nullptr,
	                                                TextureName(), nullptr);
}

NDefaultCalibrationMaterial::~NDefaultCalibrationMaterial()
{
	// The pointer is dropped first, as the texture may not outlive the release by name below.
	texture = nullptr;
	ReleaseEffect(*this, ShaderName());
	ReleaseTexture(TextureName());
}

// A texture of no height has no shape: it is shown with no width rather than divided by zero.
float NDefaultCalibrationMaterial::GetImageRatio()
{
	if (!texture || texture->height <= 0)
		return 0.0f;
	return (float)texture->width / (float)texture->height;
}

NMat4 NDefaultCalibrationMaterial::PictureMatrix(float screenAspect, float imageRatio, float scale, float slide,
                                                 float offset)
{
	const float A = screenAspect;
	// Dividing by the aspect undoes the screen's stretch. Ratio 1.3333 on a 1.7778 screen gives R
	// = 0.75, and 0.75 x 1.7778 is 1.3333 again. An aspect of 0 gives no width.
	float R = A > 0.0f ? imageRatio / A : 0.0f;
	float k = 1.0f;
	float X = slide;
	float O = offset;
	// Narrower than the menu area: everything shrinks with the screen's width, and the slide is
	// already in the screen's own units.
	if (A < MENU_AREA_ASPECT)
	{
		// On a square screen k is 0.75, so a picture of ratio 1.3333 gets R = 1 and height 0.75,
		// which keeps its shape.
		k = A / MENU_AREA_ASPECT;
		R *= k;
		O *= k;
	}
	else
		X = X * MENU_AREA_ASPECT / A;
	// Scale comes before translation, so with row vectors the slide and offset are not scaled.
	// Both branches agree at the menu area's own aspect, so nothing jumps there.
	return CreateScaleMatrix(NVec3(R * scale, k * scale, scale)) * CreateTranslationMatrix(NVec3(X, O, 0.0f));
}

bool NDefaultCalibrationMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                           NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString opacityColor("OpacityColor");
	static const NHashedString calibrationTex("CalibrationTex");
	const NHashedString name = mapping->name;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (name == wvpMat)
	{
		NBaseGame* game = NBaseGame::GetRunningInstance();
		mapping->SetMatrixValue(game ? PictureMatrix(game->logicalAspect, GetImageRatio(),
		                                             game->GetDefaultCalibrationScale(), menus->slideOffset,
		                                             game->GetDefaultCalibrationOffset())
		                             : NMat4());
	}
	else if (name == opacityColor)
	{
		const NColor32f colour(menus->color);
		mapping->SetVectorValue(NVec4(colour.r, colour.g, colour.b, colour.a));
	}
	else if (name == calibrationTex)
		mapping->SetStringValue(TextureName());
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}
