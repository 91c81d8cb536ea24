/*
 * Small helpers shared by the option pages for switch labels, closing, panels and backdrop. They
 * rely on one convention: Back is the first button of a page.
 */
#include "OptionPages.h"

#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "HalcyraMenuText.h"
#include "NGameMenu.h"
#include "NMenuMgr.h"
#include "NUtilVector.h"

NString SwitchText(const char* section, const char* labelKey, const char* trueKey, const char* falseKey,
                   bool value)
{
	return SpinnerText(HalcyraMenuText(section, labelKey),
	                   HalcyraMenuText(section, value ? trueKey : falseKey));
}

NString OnOffText(const char* section, const char* labelKey, bool value)
{
	return SwitchText(section, labelKey, "On", "Off", value);
}

void CloseOnBackOrCancel(NGameMenu& page, const EMenuMessage& message)
{
	if ((message.kind == EMenuMessage::Accept && page.selectedIndex == 0) ||
	    message.kind == EMenuMessage::Cancel)
		page.RequestClose(MenuNavigation_Back);
}

NMenuUnderlay* AddPanelsBesideBack(NGameMenu& page, NVec2 margin)
{
	// Starts at index 1 to leave out Back, which gets a panel of its own. The returned panel is
	// the one around the rest, so callers can resize it.
	NUtilVector<NMenuButton*> rest;
	for (unsigned int index = 1; index < page.buttons.count; ++index)
		rest.push(page.buttons[index]);
	NMenuUnderlay* panel = page.AddEncompassingUnderlay(rest, margin);
	NUtilVector<NMenuButton*> back;
	back.push(page.buttons[0]);
	page.AddEncompassingUnderlay(back, margin);
	return panel;
}

void PictureBackdropOpacity(float& opacity)
{
	const NMenuMgr* menus = NMenuMgr::GetInstance();
	const bool arriving = menus->state == MenuState_FadingIn && menus->navigation == MenuNavigation_Forward;
	const bool leaving = menus->state == MenuState_FadingOut && menus->navigation == MenuNavigation_Back;
	// Fades the backdrop only when entering forwards or leaving backwards: a menu opacity of 0.25
	// gives 0.75. In other states, such as opening a page above, it is 0.
	opacity = arriving || leaving ? 1.0f - menus->GetOpacity() : 0.0f;
}
