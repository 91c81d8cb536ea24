/*
 * Makes and configures the widgets that the default menus share. The helpers that add a widget all
 * end in AddWidget, which sets text, place, font and scale before the menu receives it. The name
 * given there is what AcceptedName later answers, so a page can act on names instead of indexes.
 */
#include "DefaultMenuWidgets.h"

#include "EMenuMessage.h"
#include "NBaseGame.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultFont.h"
#include "NGameMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NStringMgr.h"

NString MenuString(const char* section, const char* key)
{
	static const NHashedString menus("Menus");
	return NLocMgr::GetInstance()->GetString(menus, NHashedString(section), NHashedString(key));
}

void SetUpWidget(NMenuButton& widget, const NString& text, EPinLocation pin, float x, float y, float scale)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	widget.SetText(text);
	widget.SetLocation(pin, x, y);
	// Without a running game the widget is given a null font.
	widget.SetFont(game ? game->GetDefaultMenuFont() : nullptr);
	widget.SetScale(scale);
}

NMenuButton* AddWidget(NGameMenu& menu, NMenuButton* widget, const NString& text, EPinLocation pin, float x,
                       float y, float scale, NHashedString name)
{
	SetUpWidget(*widget, text, pin, x, y, scale);
	widget->name = name;
	// The menu's widget list owns the widget from here on; the pointer returned is for further
	// set-up, not for deleting.
	menu.AddButton(widget);
	return widget;
}

NMenuButton* AddCentred(NGameMenu& menu, NMenuButton* widget, const NString& text, float x, float y,
                        float scale, NHashedString name)
{
	return AddWidget(menu, widget, text, Pin_Center, x, y, scale, name);
}

NMenuButton* AddSpinner(NGameMenu& menu, const NString& text, float x, float y, NHashedString name)
{
	NMenuButton* spinner = AddCentred(menu, new NMenuButton(), text, x, y, 1.0f, name);
	spinner->clickMode = NMenuButton::Click_LeftRight;
	return spinner;
}

NString SpinnerText(const NString& label, const NString& value)
{
	// "Volume" and "5" give "< Volume: 5 >". Both are passed as arguments, so a "%" in either is
	// not read as a format.
	return NString(Text("< %s: %s >", label.GetText(), value.GetText()));
}

NMenuButton* AddNamedButton(NGameMenu& menu, const char* section, const char* key, float x, float y)
{
	// The key is also the widget's name, so AcceptedName answers the same name in every language.
	return AddCentred(menu, new NMenuButton(), MenuString(section, key), x, y, 1.0f, NHashedString(key));
}

NHashedString AcceptedName(const NGameMenu& menu, const EMenuMessage& message)
{
	// Any other message, and an accept with no widget at the selected index, answer an empty name,
	// as does a widget added without one.
	const NMenuButton* selected = message.kind == EMenuMessage::Accept ? menu.ButtonAt(menu.selectedIndex) : nullptr;
	return selected ? selected->name : NHashedString();
}

void RefitPrompt(NGameMenu& menu, NMenuLabel& prompt, const NString& text)
{
	prompt.SetText(text);
	// The old panel was fitted to the old text, so it is removed and measured again once the new
	// text is set.
	menu.ClearUnderlays();
	menu.AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void LeaveConfirmingChanges(NGameMenu& page, const char* section, void (*accepted)(NGameMenu*),
                            void (*rejected)(NGameMenu*))
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// With nothing pending, or no game to supply the question, the page is asked to close at once
	// and neither callback runs.
	if (!page.changesPending || !game)
	{
		page.RequestClose(MenuNavigation_Back);
		return;
	}
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(true);
	question->SetConfirmationText(MenuString(section, "ConfirmChanges"));
	question->OnConfirmed = accepted;
	question->OnRejected = rejected;
	// No close is requested on this path; the page stays beneath the question and is handed over
	// for the chosen callback.
	question->CallbackMenu = &page;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}
