#pragma once

#include "NGameMenu.h"
#include "NString.h"

// The page behind the language menu's Help: a full-screen help text, Export, which copies every
// string file into the per-user "Localization/English/" for a translator to start from, and Back.
class NDefaultLanguageHelpMenu : public NGameMenu
{
public:
	NDefaultLanguageHelpMenu();

	void Handle(EMenuMessage const& message, void* payload) override;
	// The export's message box closing: this page closes behind it.
	static void OnClosedMsgBox(NGameMenu* menu);

	NString HelpText;

private:
	void DrawHelpText() const;
	void Export();
};
