/*
 * Shows a message with one button and tells the menu behind it when it closes. The creator sets
 * the text and, to be called back, both OnClosed and CallbackMenu before opening it. Both ways out
 * meet in Close.
 */
#include "NDefaultMessageBoxMenu.h"

#include "DefaultMenuWidgets.h"
#include "NMenuLabel.h"

NDefaultMessageBoxMenu::NDefaultMessageBoxMenu()
{
	AddCentred(*this, new NMenuButton(), MenuString("ConfirmationMenu", "OK"), 512.0f, 496.0f, 0.65f);
	PromptLabel = static_cast<NMenuLabel*>(AddCentred(*this, new NMenuLabel(), NString(), 512.0f, 328.0f, 0.5f));
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultMessageBoxMenu::SetConfirmationText(NString text)
{
	RefitPrompt(*this, *PromptLabel, text);
}

void NDefaultMessageBoxMenu::Handle(EMenuMessage const& message, void* payload)
{
	const bool answering = message.kind == EMenuMessage::Accept || message.kind == EMenuMessage::Cancel;
	// Tested before the base's turn: on a cancel the base queues the close itself, so a later test
	// would drop the callback of the first answer.
	if (answering && closeRequested)
		return;
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Opened)
		Select(0);
	else if ((message.kind == EMenuMessage::Accept && selectedIndex == 0) || message.kind == EMenuMessage::Cancel)
		Close();
}

// After the cancel input the base has queued the close already, and asking again does nothing.
void NDefaultMessageBoxMenu::Close()
{
	RequestClose(MenuNavigation_Back);
	if (CallbackMenu && OnClosed)
		OnClosed(CallbackMenu);
}
