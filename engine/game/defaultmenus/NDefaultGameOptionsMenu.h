#pragma once

#include "NGameMenu.h"

// The engine's place for a game's own options: Back alone. A page derived from it sets the base's
// changesPending when a setting changes; leaving it then asks whether to keep the changes.
class NDefaultGameOptionsMenu : public NGameMenu
{
public:
	NDefaultGameOptionsMenu();

	// Back (the first button) and the cancel input leave through TryConfirmChanges.
	void Handle(EMenuMessage const& message, void* payload) override;
	// Closes the page, or with changes pending asks Yes, No or Cancel first.
	void TryConfirmChanges();

	// Yes and No: the question has closed itself, so this close removes the page.
	static void OnAcceptedChanges(NGameMenu* menu);
	static void OnRejectedChanges(NGameMenu* menu);
};
