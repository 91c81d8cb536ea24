/*
 * Answers the placement parameters of menu quads from the running game's canvas scale and border,
 * with the menu manager's offsets added to the border. Any other name goes to the base material.
 */
#include "NDefaultHUDMaterial_Menu.h"

#include "NBaseGame.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"

namespace
{
const float MENU_AREA_ASPECT = 1.3333334f;
} // namespace

float NDefaultHUDMaterial_Menu::SlideOffset(float screenAspect)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	float slide = menus->slideOffset;
	// On a wider screen the slide shrinks by the ratio of the aspects: at 16:9 a slide of 2
	// becomes 2 * 1.3333 / 1.7778 = 1.5.
	if (screenAspect > MENU_AREA_ASPECT)
		slide = slide * MENU_AREA_ASPECT / screenAspect;
	// The manager is handed the slide after scaling, so an override works on the value the quads
	// would use.
	menus->OverrideXOffset(slide);
	return slide;
}

bool NDefaultHUDMaterial_Menu::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                        NShaderParamInformant* source)
{
	static const NHashedString invHalfWidth("invHalfScreenWidth");
	static const NHashedString invHalfHeight("invHalfScreenHeight");
	static const NHashedString xOffset("xOffset");
	static const NHashedString yOffset("yOffset");
	const NHashedString name = mapping->name;
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	// Without a running game even the four names below go to the base.
	if (!game)
		return NDefaultHUDMaterial::SetParam(mapping, pass, source);
	if (name == invHalfWidth)
		mapping->SetFloatValue(game->canvasScaleX);
	else if (name == invHalfHeight)
		mapping->SetFloatValue(game->canvasScaleY);
	else if (name == xOffset)
		mapping->SetFloatValue(game->canvasBorderX + SlideOffset(game->logicalAspect));
	else if (name == yOffset)
	{
		float offset = 0.0f;
		NMenuMgr::GetInstance()->OverrideYOffset(offset);
		mapping->SetFloatValue(game->canvasBorderY + offset);
	}
	else
		return NDefaultHUDMaterial::SetParam(mapping, pass, source);
	return true;
}
