#pragma once

#include "NGameMenu.h"

class NMenuButton;

// The options root's "Anaglyph": the red-cyan stereoscopic mode and its eye swap as switches, five
// grading sliders, and Reset after a question. Everything is in effect at once, and no backdrop
// covers the picture while the page is shown, so the changes are judged on it.
class AnaglyphMenu : public NGameMenu
{
public:
	// The switches copied from the game's preferences (false without a running game).
	AnaglyphMenu();
	~AnaglyphMenu() override;

	// Left and right flip the selected switch; accept on Reset asks; Back and Cancel close the page.
	void Handle(EMenuMessage const& message, void* payload) override;
	void OverrideBackdropOpacity(float& opacity) const override;

	// Each flips its switch while its spinner is selected, from the preference's value as it is
	// now (the console may have changed it since the page opened), then switches the picture.
	void TrySpin_ANAGLYPH();
	void TrySpin_EYE_SWAP();

	// Yes: every "Anaglyph" preference back to its default (Video/Anaglyph3D stays), and the page
	// closed behind the question. No: nothing.
	static void OnAcceptedReset(NGameMenu* menu);
	static void OnRejectedReset(NGameMenu* menu);

	// Owned by the button list.
	NMenuButton* ResetButton = nullptr;
	bool Anaglyph3DSetting = false;
	bool EyeSwapSetting = false;

private:
	void OpenResetQuestion();
};
