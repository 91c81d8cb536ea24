#pragma once

#include "NGameMenu.h"

// The engine's pause menu: Resume, Options (not in demo mode) and Title, which asks and then
// resets the game back to a new title screen. The cancel input resumes as Resume does; the menu
// backdrop fades with it, and the demo's idle count goes on beneath it.
class NDefaultPauseMenu : public NGameMenu
{
public:
	// The buttons as the demo mode stands now.
	NDefaultPauseMenu();

	void Handle(EMenuMessage const& message, void* payload) override;
	bool AllowDemoReset() const override;
	bool CanFadeBackgroundIn() const override;
	bool CanFadeBackgroundOut() const override;

	// The Title question's Yes: the game reset at once, every menu closed, a title opened.
	static void OnConfirmedReset(NGameMenu* menu);
	// Opens the Title question over the asking menu, calling confirmed on its Yes.
	static void AskReset(NGameMenu& asking, void (*confirmed)(NGameMenu*));

private:
	void AcceptSelected();
};
