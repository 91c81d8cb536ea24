/*
 * Builds a page whose buttons come first, accept at index 0 and Cancel, when asked for, at index
 * 1, because Handle tells them apart by index alone. The header, text field, two sliders and
 * enclosing panel follow.
 */
#include "NDefaultTextEntryMenu.h"

#include "DefaultMenuWidgets.h"
#include "NConfigSlider.h"
#include "NMenuLabel.h"
#include "NMenuTextEntry.h"

namespace
{
const char* const SECTION = "TextEntryMenu";
const char* const SLIDER_SECTION = "AudioMenu";
} // namespace

NDefaultTextEntryMenu::NDefaultTextEntryMenu(bool withCancel) : HasCancel(withCancel)
{
	// Keeps the base from closing the page on the cancel input, so that Handle can make it depend
	// on HasCancel.
	cancelHandled = true;
	AddNamedButton(*this, SECTION, "Accept", HasCancel ? 256.0f : 512.0f, 440.0f);
	if (HasCancel)
		AddNamedButton(*this, SECTION, "Cancel", 768.0f, 440.0f);
	HeaderLabel =
	    static_cast<NMenuLabel*>(AddCentred(*this, new NMenuLabel(), NString(), 512.0f, 216.0f, 0.75f));
	TextEntry = static_cast<NMenuTextEntry*>(
	    AddCentred(*this, new NMenuTextEntry(), NString("Text Entry"), 512.0f, 328.0f));
	// The header label has to exist by now, since the slider is given it along with its
	// description text.
	TestSlider = AddSlider(256.0f, 384.0f, 1.0f, 1.0f, NHashedString(), NHashedString("FOV"),
	                       MenuString(SLIDER_SECTION, "VolumeSFX"),
	                       MenuString(SLIDER_SECTION, "VolumeSFXDesc"), HeaderLabel, NString("%.0f"));
	NConfigSlider* unbound =
	    static_cast<NConfigSlider*>(AddCentred(*this, new NConfigSlider(), NString(), 512.0f, 664.0f));
	// Its knob at the start of the bar, not half off it.
	unbound->SetCachedValue(0.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultTextEntryMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	// Without a Cancel button index 1 belongs to the header label, so the index alone does not
	// prove a cancel.
	const bool accepted =
	    message.kind == EMenuMessage::Accept && (selectedIndex == 0 || (selectedIndex == 1 && HasCancel));
	const bool cancelled = message.kind == EMenuMessage::Cancel && HasCancel;
	if (accepted || cancelled)
		RequestClose(MenuNavigation_Back);
}

void NDefaultTextEntryMenu::OverrideBackdropOpacity(float& opacity) const
{
	opacity = 0.0f;
}

void NDefaultTextEntryMenu::SetHeaderText(NString text)
{
	HeaderLabel->SetText(text);
}
