/*
 * Answers the title shader's parameters one at a time, by name. The constructor loads the effect
 * and the logo texture under fixed names, and the destructor gives both back by the same names.
 * SetParam joins the running game's aspect, scale and offset with the texture's size and the
 * menus' slide into one matrix, and turns the menus' alpha into a colour.
 */
#include "NDefaultTitleScreenMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NColor32f.h"
#include "NMat4.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NVec3.h"
#include "NVec4.h"

namespace
{
const NHashedString& ShaderName()
{
	// Made on the first call, so this name is not built during static initialisation.
	static const NHashedString name("__Default_Title Shader");
	return name;
}

const NHashedString& TextureName()
{
	static const NHashedString name("__Default_Title Texture");
	return name;
}

constexpr float MENU_AREA_ASPECT = 1.3333334f;
// The logo may take this much of the screen's height at most.
constexpr float MOST_OF_THE_HEIGHT = 0.9f;
// 1 - 1/phi and phi.
constexpr float BRIGHTENING_START = 0.381966f;
constexpr float GOLDEN_RATIO = 1.618034f;

float Clamped(float value)
{
	return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

NDefaultTitleScreenMaterial::NDefaultTitleScreenMaterial()
{
	UseEffect(*this, "__ZELM_Default_Title.fxo", ShaderName(), NHashedString("TitleTech"));
	NBaseGame* game = NBaseGame::GetRunningInstance();
	texture = NRenderer::GetInstance()->loadTexture(game ? game->GetDefaultTitleScreenTextureFilename() : nullptr,
	                                                TextureName(), nullptr);
}

NDefaultTitleScreenMaterial::~NDefaultTitleScreenMaterial()
{
	ReleaseEffect(*this, ShaderName());
	if (NTexMgr::Instance)
		NTexMgr::Instance->unloadTexture(TextureName());
}

bool NDefaultTitleScreenMaterial::HasLogo() const
{
	// The height test also protects the division in SetParam, which relies on this answer before
	// it reads the texture.
	return texture && texture->handle && texture->width > 0 && texture->height > 0;
}

NMat4 NDefaultTitleScreenMaterial::LogoMatrix(float screenAspect, float logoAspect, float scale, float slide,
                                              float offset)
{
	const float A = screenAspect;
	// Dividing by the screen's aspect undoes the stretch of clip space: a logo of aspect 2 on a
	// 16:9 screen gets 1.125.
	const float R = logoAspect / A;
	float sx = R;
	float sy = 1.0f;
	// The slide is measured in menu areas. On a 16:9 screen the area covers 0.75 of the width, so
	// a slide of 1 moves the logo by 0.75.
	float tx = slide * MENU_AREA_ASPECT / A;
	float ty = offset;
	// Narrower than the menu area: the logo keeps to the area's width.
	if (A < MENU_AREA_ASPECT)
	{
		// At a screen aspect of 1, m is 0.75: both scales and the offset shrink by it, while the
		// slide is used whole because the area now fills the width.
		const float m = A / MENU_AREA_ASPECT;
		sx = R * m;
		sy = m;
		tx = slide;
		ty = offset * m;
	}
	// Both scales are divided by the same number, so the shape is kept. Aspect 2 at scale 0.9
	// gives 1.8 / 0.9 = 2 and halves them; at scale 0.4 it gives about 0.89 and changes nothing.
	const float fill = logoAspect * scale / MOST_OF_THE_HEIGHT;
	if (fill > 1.0f)
	{
		sx /= fill;
		sy /= fill;
	}
	return CreateScaleMatrix(NVec3(sx * scale, sy * scale, scale)) * CreateTranslationMatrix(NVec3(tx, ty, 0.0f));
}

NVec4 NDefaultTitleScreenMaterial::LogoColor(float menuAlpha)
{
	// Alpha 0.382 gives black at opacity 0.618, alpha 0.618 gives brightness 0.382 at full
	// opacity, and alpha 1 gives 1 for both.
	const float brightness = Clamped((menuAlpha - BRIGHTENING_START) * GOLDEN_RATIO);
	return NVec4(brightness, brightness, brightness, Clamped(menuAlpha * GOLDEN_RATIO));
}

bool NDefaultTitleScreenMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                           NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString opacityColor("OpacityColor");
	static const NHashedString titleTex("TitleTex");
	// The logo's own zoom and shift, which a game's title may answer as the deferred supplier.
	static const NHashedString extraScale("ExtraScaleMat");
	static const NHashedString extraTrans("ExtraTransMat");
	const NHashedString name = mapping->name;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// These three names are answered here without asking the base. The two extra matrices are
	// tested only after the base has declined, so a supplier's value wins over the default matrix.
	if (name == wvpMat)
	{
		NBaseGame* game = NBaseGame::GetRunningInstance();
		float offset = 0.0f;
		menus->OverrideTitleYOffset(offset);
		// Without a logo of some size the quad has none either.
		const float logoAspect = HasLogo() ? (float)texture->width / (float)texture->height : 0.0f;
		mapping->SetMatrixValue(game ? LogoMatrix(game->logicalAspect, logoAspect, game->GetDefaultTitleScreenScale(),
		                                          menus->slideOffset, game->GetDefaultTitleScreenOffset() + offset)
		                             : NMat4());
	}
	else if (name == opacityColor)
		mapping->SetVectorValue(LogoColor(NColor32f(menus->color).a));
	else if (name == titleTex)
		mapping->SetStringValue(TextureName());
	else if (NShaderParamInformant::SetParam(mapping, pass, source))
		return true;
	else if (name == extraScale || name == extraTrans)
		mapping->SetMatrixValue(NMat4());
	else
		return false;
	return true;
}
