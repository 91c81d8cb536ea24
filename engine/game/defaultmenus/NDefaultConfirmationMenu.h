#pragma once

#include "NGameMenu.h"
#include "NString.h"

class NMenuLabel;

// A question over the menu that asks it: Yes and No, and Cancel on request. Yes and No close the
// question and then call back the asking menu; Cancel only closes. The close is queued before any
// callback, so whatever a callback asks of the menu manager happens once the question is gone. A
// question is answered once.
class NDefaultConfirmationMenu : public NGameMenu
{
public:
	// Called with the asking menu.
	using Callback = void (*)(NGameMenu*);

	// With Cancel the three buttons share a narrower row, and Cancel is selected on opening;
	// without it, No is, and the cancel input answers as No does.
	explicit NDefaultConfirmationMenu(bool hasCancel);

	// The prompt, and the panel made again to fit it.
	void SetConfirmationText(NString text);
	void Handle(EMenuMessage const& message, void* payload) override;

	Callback OnConfirmed = nullptr;
	Callback OnRejected = nullptr;
	// The last entry of the widget list, which owns it.
	NMenuLabel* PromptLabel = nullptr;
	// Not owned: the menu beneath that asked.
	NGameMenu* CallbackMenu = nullptr;
	bool HasCancel;

	// The buttons by index; the prompt follows them.
	static constexpr int YES = 0;
	static constexpr int NO = 1;
	static constexpr int CANCEL = 2;

private:
	// Closes the question and calls back, once.
	void Answer(Callback callback);
};
