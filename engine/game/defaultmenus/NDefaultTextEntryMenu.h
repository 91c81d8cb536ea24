#pragma once

#include "NGameMenu.h"

class NConfigSlider;
class NMenuLabel;
class NMenuTextEntry;

// A page that shows the menu widgets at work: a header, a text field, a slider on the top-level
// "FOV" preference, a slider bound to nothing, and Accept (with Cancel, when asked). What is typed
// is not read. The scene behind it is not darkened.
class NDefaultTextEntryMenu : public NGameMenu
{
public:
	explicit NDefaultTextEntryMenu(bool withCancel);

	// Accept and Cancel close the page; the cancel input does only when there is a Cancel button.
	void Handle(EMenuMessage const& message, void* payload) override;
	void OverrideBackdropOpacity(float& opacity) const override;
	// The panel stays as built.
	void SetHeaderText(NString text);

	// All three are in the button list, which owns them.
	NMenuLabel* HeaderLabel = nullptr;
	NMenuTextEntry* TextEntry = nullptr;
	NConfigSlider* TestSlider = nullptr;
	bool HasCancel = false;
};
