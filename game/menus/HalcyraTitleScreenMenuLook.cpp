/*
 * Answers, frame by frame, how the title should appear, from the transition clock, the time on top
 * and which screen is on. The clock's sign gives the direction of the change and twice its size
 * the share still to go, so zoom and backdrop meet their resting values as it reaches zero.
 * Nothing here advances the clocks; SetParam only snaps a finished transition to exact zero.
 */
#include <algorithm>
#include <cmath>

#include "HalcyraTitleScreenMenu.h"
#include "NMat4.h"
#include "NMath.h"
#include "NShaderParamMapping.h"
#include "NVec3.h"
#include "NVec4.h"

// How the title looks as it changes screens: the logo's zoom, the backdrop and the menus' offsets
// and opacity, all eased by the signed transition time.

namespace
{
constexpr float PROMPT_EASE_SECONDS = 1.5f;
constexpr float TITLE_RISE = 0.2f;
constexpr float MAIN_MENU_LOGO_SCALE = 1.15f;
constexpr float PROMPT_LOGO_GROWTH = 0.2f;

bool AtRest(float transition)
{
	return std::fabs(transition) < HalcyraTitleScreenMenu::REST;
}
} // namespace

// Both directions are continuous with the resting values. At t = 0.25 on the way to the main menu
// the input is 0.5, half-way through the ease; at t = -0.5 the result is 0, the main menu's zoom,
// from which the prompt grows.
float HalcyraTitleScreenMenu::LogoZoom() const
{
	const float t = MenuTransition;
	if (AtRest(t))
		return PressStartMode ? 1.0f : 0.0f;
	return t > 0.0f ? Smootherstep(2.0f * t) : 1.0f - Smootherstep(-2.0f * t);
}

bool HalcyraTitleScreenMenu::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                      NShaderParamInformant* source)
{
	static const NHashedString extraScale("ExtraScaleMat");
	static const NHashedString extraTrans("ExtraTransMat");
	static const NHashedString backdropColor("BackdropColor");
	static const NHashedString timeIn("TimeIn");
	const NHashedString name = mapping->name;
	if (AtRest(MenuTransition))
		MenuTransition = 0.0f;
	if (name == extraScale)
	{
		// The scale runs from 1.15 on the main menu to 1.35 on the prompt.
		const float scale = MAIN_MENU_LOGO_SCALE + PROMPT_LOGO_GROWTH * LogoZoom();
		mapping->SetMatrixValue(CreateScaleMatrix(NVec3(scale, scale, scale)));
	}
	else if (name == extraTrans)
		mapping->SetMatrixValue(CreateTranslationMatrix(NVec3(0.0f, 0.0f, 0.0f)));
	else if (name == backdropColor)
		mapping->SetVectorValue(NVec4(1.0f, 1.0f, 1.0f, 1.0f));
	else if (name == timeIn)
		mapping->SetFloatValue(TimeIn);
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}

bool HalcyraTitleScreenMenu::IsTitleScreenMenu() const
{
	return true;
}

bool HalcyraTitleScreenMenu::CanFadeBackgroundIn() const
{
	return !continuityBackground;
}

bool HalcyraTitleScreenMenu::CanFadeBackgroundOut() const
{
	return true;
}

bool HalcyraTitleScreenMenu::FilterScroll(MenuNavigation navigation, MenuState state) const
{
	return state == MenuState_FadingIn && navigation == MenuNavigation_Forward && !continuityScroll;
}

void HalcyraTitleScreenMenu::OverrideBackdropOpacity(float& opacity) const
{
	// Linear, unlike the zoom: t = 0.5 gives 0, t = 0.1 gives 0.8, and t = -0.5 gives 1.
	const float t = MenuTransition;
	if (AtRest(t))
		opacity = PressStartMode ? 0.0f : 1.0f;
	else
		opacity = t > 0.0f ? 1.0f - 2.0f * t : -2.0f * t;
}

void HalcyraTitleScreenMenu::OverrideYOffset(float& offset) const
{
	// The distance is the same for both directions, 1 at the start and 0 at the end; at rest the
	// caller's offset stays untouched.
	const float t = MenuTransition;
	if (!AtRest(t))
		offset = Smootherstep(2.0f * std::fabs(t));
}

void HalcyraTitleScreenMenu::OverrideTitleYOffset(float& offset) const
{
	if (!PressStartButton)
	{
		offset = 0.0f;
		return;
	}
	const float x = std::clamp(TimeIn / PROMPT_EASE_SECONDS, 0.0f, 1.0f);
	// Quick at first, then slowing: -0.2 at time 0, -0.05 after 0.75 seconds and 0 from 1.5
	// seconds on.
	offset = (1.0f - (1.0f - x) * (1.0f - x)) * TITLE_RISE - TITLE_RISE;
}

void HalcyraTitleScreenMenu::OverrideMenuOpacity(float& opacity) const
{
	if (PressStartButton)
		opacity = std::clamp(TimeIn / PROMPT_EASE_SECONDS, 0.0f, 1.0f);
}
