/*
 * Puts a question in a row of two or three buttons and hands the answer to the menu that asked.
 * The creator sets the prompt, the callbacks and the callback menu before opening it. Handle lets
 * the base act first, then turns the selected index into a callback through Answer.
 */
#include "NDefaultConfirmationMenu.h"

#include "DefaultMenuWidgets.h"
#include "NMenuLabel.h"

namespace
{
const char* const SECTION = "ConfirmationMenu";
constexpr float ROW_Y = 440.0f;
constexpr float PROMPT_Y = 328.0f;
constexpr float PROMPT_SCALE = 0.75f;
} // namespace

NDefaultConfirmationMenu::NDefaultConfirmationMenu(bool hasCancel) : HasCancel(hasCancel)
{
	// The order of adding gives the indices YES, NO and CANCEL, so the buttons come before any
	// other widget.
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Yes"), HasCancel ? 256.0f : 320.0f, ROW_Y);
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "No"), HasCancel ? 512.0f : 704.0f, ROW_Y);
	if (HasCancel)
		AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Cancel"), 768.0f, ROW_Y);
	// Without Cancel the prompt takes index 2, the value of CANCEL, which is why Handle tests
	// HasCancel as well.
	PromptLabel = static_cast<NMenuLabel*>(AddCentred(*this, new NMenuLabel(), NString(), 512.0f, PROMPT_Y, PROMPT_SCALE));
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultConfirmationMenu::SetConfirmationText(NString text)
{
	RefitPrompt(*this, *PromptLabel, text);
}

void NDefaultConfirmationMenu::Handle(EMenuMessage const& message, void* payload)
{
	const bool answering = message.kind == EMenuMessage::Accept || message.kind == EMenuMessage::Cancel;
	// An accept or cancel after the answer, in the same frame, would call back again.
	if (answering && closeRequested)
		return;
	NGameMenu::Handle(message, payload);
	switch (message.kind)
	{
	case EMenuMessage::Opened: Select(HasCancel ? CANCEL : NO); break;
	case EMenuMessage::Accept:
		if (selectedIndex == YES)
			Answer(OnConfirmed);
		else if (selectedIndex == NO)
			Answer(OnRejected);
		else if (selectedIndex == CANCEL && HasCancel)
			Answer(nullptr);
		break;
	case EMenuMessage::Cancel:
		// The base has queued the close.
		if (!HasCancel && CallbackMenu && OnRejected)
			OnRejected(CallbackMenu);
		break;
	default: break;
	}
}

void NDefaultConfirmationMenu::Answer(Callback callback)
{
	// A refused close ends the answer here, so a callback from a button runs only with a close
	// newly queued.
	if (!RequestClose(MenuNavigation_Back))
		return;
	if (CallbackMenu && callback)
		callback(CallbackMenu);
}
