#pragma once

#include "NGameMenu.h"
#include "NHashedString.h"
#include "NSubMenuDatum.h"
#include "NUtilVector.h"

// The options root: a column of buttons, one per entry, with Back last, each opening a settings
// page. A game's options root derives from it, lists its own entries and handles its own names
// before passing the others on. Its buttons are built by SetUpButtons once the object is complete,
// so that the derived list is the one asked.
class NDefaultOptionsMenu : public NGameMenu
{
public:
	NDefaultOptionsMenu() = default;

	// One centred button per entry, 56 units apart around y 384, then the panel.
	void SetUpButtons();
	// On accept, the selected button's name (the empty name for no valid selection) to HandleSubMenu.
	void Handle(EMenuMessage const& message, void* payload) override;
	// The engine's entries: Game, Video, Audio, Controls, Language, About.
	virtual void AssembleSubMenuData(NUtilVector<NSubMenuDatum>& data);
	// Opens the page of an engine entry, or closes on Back; false for a name it does not know.
	virtual bool HandleSubMenu(NHashedString name);

	// The row of entry i of n.
	static float RowY(int index, int count);
};
