#pragma once

#include "NGameMenu.h"

class NMenuButton;

// The options root's "CRT": the simulated television switched on or off, the ways to its three
// tuner pages, and Reset after a question. While the page lives (tuner pages and the question above
// it included) the tuning picture is shown over the game frame, the game knows the page is open and
// no backdrop covers the picture, so every change is judged on it. Shape, Color, Lighting and Reset
// can be reached only while the simulation is on.
class HalcyraCRTMenu : public NGameMenu
{
public:
	// The switch copied from Video/CRTSim (false without a running game).
	HalcyraCRTMenu();
	// Hides the tuning picture and lowers the game's flag.
	~HalcyraCRTMenu() override;

	void Handle(EMenuMessage const& message, void* payload) override;
	void OverrideBackdropOpacity(float& opacity) const override;

	// Flips the switch while its spinner is selected, in effect at once.
	void TrySpin_CRT_SIM();

	// Yes: the field of view and every "CRT", "NTSC" and "Lighting" preference back to its
	// default, their callbacks run; CRTSim stays. No: nothing.
	static void OnAcceptedReset(NGameMenu* menu);
	static void OnRejectedReset(NGameMenu* menu);

	// Owned by the button list.
	NMenuButton* ShapeButtonRef = nullptr;
	NMenuButton* ColorButtonRef = nullptr;
	NMenuButton* LightingButtonRef = nullptr;
	NMenuButton* ResetButtonRef = nullptr;
	bool CRTSimSetting = false;

private:
	// Reset asks; a tuner button opens its tuner page.
	void AcceptSelected();
	void OpenResetQuestion();
	// Shape, Color, Lighting and Reset selectable exactly while the switch is on.
	void SetTunersSelectable();
	// The tuning picture's two quads, where the game has them, and the game's flag.
	static void ShowTuningPicture(bool shown);
};
