#pragma once

#include "NGameMenu.h"
#include "NString.h"

class NMenuLabel;

// A message with a single OK over the menu that shows it. OK and the cancel input both close it and
// then call OnClosed once with the callback menu.
class NDefaultMessageBoxMenu : public NGameMenu
{
public:
	using Callback = void (*)(NGameMenu*);

	NDefaultMessageBoxMenu();

	// The message, and the panel made again to fit it.
	void SetConfirmationText(NString text);
	void Handle(EMenuMessage const& message, void* payload) override;

	Callback OnClosed = nullptr;
	// The last entry of the widget list, which owns it.
	NMenuLabel* PromptLabel = nullptr;
	// Not owned.
	NGameMenu* CallbackMenu = nullptr;

private:
	void Close();
};
