/*
 * Lays out a settings page in a fixed order: Back from the constructor, then sliders in one shared
 * column, then a panel around them. AddPanel therefore has to come after the sliders it is meant
 * to enclose.
 */
#include "NDefaultSliderMenu.h"

#include <algorithm>
#include <cmath>

#include "DefaultMenuWidgets.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"

namespace
{
constexpr float SLIDER_X = 332.8f;
constexpr float LABEL_SCALE = 0.5f;
constexpr float SLIDER_SCALE = 0.8f;
constexpr float PANEL_CENTRE_X = 512.0f;
constexpr float PANEL_MINIMUM_WIDTH = 960.0f;
} // namespace

NDefaultSliderMenu::NDefaultSliderMenu(const char* section, float backY) : section(section)
{
	AddCentred(*this, new NMenuButton(), MenuString(section, "Back"), 512.0f, backY);
}

void NDefaultSliderMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	// Back has index 0 because the constructor adds it before a slider can be added.
	if (message.kind == EMenuMessage::Accept && selectedIndex == 0)
		RequestClose(MenuNavigation_Back);
}

void NDefaultSliderMenu::AddSettingSlider(float y, const char* preferenceSection, const char* preferenceKey,
                                          const char* nameKey, const char* valueFormat)
{
	// The empty text and the null stand where NDefaultTextEntryMenu passes a description and the
	// label showing it, so these sliders have neither.
	AddSlider(SLIDER_X, y, LABEL_SCALE, SLIDER_SCALE, NHashedString(preferenceSection),
	          NHashedString(preferenceKey), MenuString(section, nameKey), NString(), nullptr,
	          NString(valueFormat));
}

void NDefaultSliderMenu::AddPanel()
{
	NMenuUnderlay* panel = AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	const float offCentre = std::fabs(PANEL_CENTRE_X - panel->x);
	// A panel 1000 wide at x 500 is 12 off centre and becomes 1012 wide; one 900 wide there gives
	// 912 and is raised to 960.
	panel->SetDimensions(std::max(PANEL_MINIMUM_WIDTH, panel->width + offCentre), panel->height);
	panel->SetLocation(Pin_Center, PANEL_CENTRE_X, panel->y);
}
