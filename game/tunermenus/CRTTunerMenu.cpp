/*
 * Builds a tuner page from a table of rows and handles its closing. A derived page passes its
 * table to SetUpSliders, which makes Back and the hint label first, since each slider is given
 * that label.
 */
#include "CRTTunerMenu.h"

#include <algorithm>

#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "HalcyraMenuText.h"
#include "NConfigSlider.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuUnderlay.h"

namespace
{
const char* const SECTION = "CRTTunerMenu";
constexpr float SLIDER_X = 160.0f;
constexpr float FIRST_SLIDER_Y = 64.0f;
constexpr float SLIDER_PITCH = 28.0f;
constexpr float NAME_SCALE = 0.375f;
constexpr float SLIDER_SCALE = 0.5f;
constexpr float PANEL_MINIMUM_WIDTH = 960.0f;
} // namespace

void CRTTunerMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	// Index 0 is taken to be Back, so Back has to stay the first widget added.
	if (message.kind == EMenuMessage::Accept && selectedIndex == 0)
		RequestClose(MenuNavigation_Back);
}

void CRTTunerMenu::OverrideBackdropOpacity(float& opacity) const
{
	opacity = 0.0f;
}

void CRTTunerMenu::SetUpButtons()
{
}

void CRTTunerMenu::SetUpSliders(const SliderRow* rows, int count)
{
	NMenuButton* back = AddWidget(*this, new NMenuButton(), MenuString("AudioMenu", "Back"), Pin_TopLeft, 64.0f, 656.0f);
	// Three lines of one blank: the panel keeps room for the longest hint.
	NMenuLabel* hint = new NMenuLabel();
	AddWidget(*this, hint, NString::ResolveEscapeChars(NString(" \\n \\n ")), Pin_TopRight, 960.0f, 656.0f,
	          NAME_SCALE);
	for (int i = 0; i < count; ++i)
	{
		const SliderRow& row = rows[i];
		// The hint's text key is the row's key with a suffix: "Sharp" gives "SharpDesc".
		NString description(row.key);
		description += "Desc";
		NConfigSlider* slider =
		    AddSlider(SLIDER_X, FIRST_SLIDER_Y + SLIDER_PITCH * (float)i, NAME_SCALE, SLIDER_SCALE,
		              row.section ? NHashedString(row.section) : NHashedString(), NHashedString(row.key),
		              HalcyraMenuText(SECTION, row.key), HalcyraMenuText(SECTION, description.GetText()),
		              hint, NString(row.format));
		// A separate flag marks the notch because 0 is itself a valid notch value.
		if (slider && row.notched)
			slider->AddNotchValue(row.notch);
	}
	// Only Back and the hint are enclosed; the sliders stay outside the panel, over the picture.
	NUtilVector<NMenuButton*> enclosed;
	enclosed.push(back);
	enclosed.push(hint);
	NMenuUnderlay* panel = AddEncompassingUnderlay(enclosed, NVec2(60.0f, 48.0f));
	panel->SetDimensions(std::max(panel->width, PANEL_MINIMUM_WIDTH), panel->height);
}
