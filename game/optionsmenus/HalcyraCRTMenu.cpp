/*
 * Runs the page for the simulated television: a switch, three buttons leading to tuner pages, and
 * a reset. One table describes the tuner buttons, and both the constructor and the accept handling
 * walk it, so a button and the page it opens cannot drift apart. The tuning picture is bound to
 * the object's lifetime, shown in the constructor and hidden in the destructor. The switch's copy
 * on the page decides which buttons can be selected, so each change to it is followed by
 * SetTunersSelectable.
 */
#include "HalcyraCRTMenu.h"

#include "CRTTunerMenu_Color.h"
#include "CRTTunerMenu_Lighting.h"
#include "CRTTunerMenu_Shape.h"
#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "FrameQuad.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NConfigFile.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NoBackdropConfirmationMenu.h"
#include "OptionPages.h"

namespace
{
const char* const SECTION = "GameOptions";

const NHashedString& SpinnerName()
{
	static const NHashedString name("SpinnerButton_CRT_SIM");
	return name;
}

// Gives every tuner page a creation function of one and the same type, which lets the table hold
// them as plain pointers.
template <typename Page> CRTTunerMenu* MakeTuner()
{
	return new Page();
}

struct TunerRow
{
	const char* name;
	const char* key;
	float y;
	// The page's member that receives the button; AcceptSelected later compares the selection with
	// it.
	NMenuButton* HalcyraCRTMenu::*ref;
	CRTTunerMenu* (*make)();
};
const TunerRow TUNERS[] = {
    {"TunerButton_Shape", "CRTTuner_Shape", 256.0f, &HalcyraCRTMenu::ShapeButtonRef,
     MakeTuner<CRTTunerMenu_Shape>},
    {"TunerButton_Color", "CRTTuner_Color", 320.0f, &HalcyraCRTMenu::ColorButtonRef,
     MakeTuner<CRTTunerMenu_Color>},
    {"TunerButton_Lighting", "CRTTuner_Lighting", 384.0f, &HalcyraCRTMenu::LightingButtonRef,
     MakeTuner<CRTTunerMenu_Lighting>},
};

NString CRTSimText(bool on)
{
	return OnOffText(SECTION, "CRTSim", on);
}
} // namespace

HalcyraCRTMenu::HalcyraCRTMenu()
{
	ShowTuningPicture(true);
	// Added before the other buttons, since both the closing test and AddPanelsBesideBack expect
	// Back at index 0.
	AddCentred(*this, new NMenuButton(), MenuString("GameOptionsMenu", "Back"), 512.0f, 640.0f);
	cancelHandled = true;
	changesPending = false;
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	CRTSimSetting = game && game->CRTSim;
	AddSpinner(*this, CRTSimText(CRTSimSetting), 512.0f, 192.0f, SpinnerName());
	for (const TunerRow& tuner : TUNERS)
		this->*tuner.ref = AddCentred(*this, new NMenuButton(), HalcyraMenuText(SECTION, tuner.key), 512.0f,
		                              tuner.y, 1.0f, NHashedString(tuner.name));
	ResetButtonRef = AddCentred(*this, new NMenuButton(), HalcyraMenuText(SECTION, "Reset"), 512.0f, 448.0f,
	                            1.0f, NHashedString("ResetButton"));
	AddPanelsBesideBack(*this, NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	// Must come last: it writes through all four button pointers without testing them, and they
	// are null until the lines above have run.
	SetTunersSelectable();
}

HalcyraCRTMenu::~HalcyraCRTMenu()
{
	ShowTuningPicture(false);
}

void HalcyraCRTMenu::ShowTuningPicture(bool shown)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	for (int quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		if (FrameQuad* tuner = game->featureQuads[quad])
			tuner->visible = shown;
	game->crtMenuOpen = shown;
}

void HalcyraCRTMenu::Handle(EMenuMessage const& message, void* payload)
{
	// The base class handles the message first, so the selection tested afterwards is the one it
	// leaves behind.
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::NavLeft || message.kind == EMenuMessage::NavRight)
		TrySpin_CRT_SIM();
	else if (message.kind == EMenuMessage::Accept)
		AcceptSelected();
	CloseOnBackOrCancel(*this, message);
}

void HalcyraCRTMenu::AcceptSelected()
{
	const NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	if (selected == ResetButtonRef)
	{
		OpenResetQuestion();
		return;
	}
	for (const TunerRow& tuner : TUNERS)
	{
		// Compares pointers, so the button must be the very one stored for this row by the
		// constructor.
		if (selected != this->*tuner.ref)
			continue;
		// Built once complete, so that the buttons are the page's own.
		CRTTunerMenu* page = tuner.make();
		page->SetUpButtons();
		NMenuMgr::GetInstance()->OpenMenu(page, MenuNavigation_Forward);
	}
}

void HalcyraCRTMenu::OpenResetQuestion()
{
	NoBackdropConfirmationMenu* question = new NoBackdropConfirmationMenu(true);
	question->SetConfirmationText(HalcyraMenuText("HalcyraCRTMenu", "ConfirmReset"));
	question->CallbackMenu = this;
	question->OnConfirmed = OnAcceptedReset;
	question->OnRejected = OnRejectedReset;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void HalcyraCRTMenu::TrySpin_CRT_SIM()
{
	NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected || selected->name != SpinnerName())
		return;
	// The new value comes from the page's copy and is then written to the game. Without a running
	// game the copy, the label and the selectable buttons still change.
	CRTSimSetting = !CRTSimSetting;
	selected->SetText(CRTSimText(CRTSimSetting));
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		game->CRTSim = CRTSimSetting;
		// Follows the write, because the callback is given no value of its own.
		HalcyraGame::ConfigCallback_CRTSim();
	}
	SetTunersSelectable();
}

void HalcyraCRTMenu::SetTunersSelectable()
{
	// The spinner and Back are left out, so the simulation can be switched on again and the page
	// left while it is off.
	for (NMenuButton* button : {ShapeButtonRef, ColorButtonRef, LightingButtonRef, ResetButtonRef})
		button->selectable = CRTSimSetting;
}

void HalcyraCRTMenu::OverrideBackdropOpacity(float& opacity) const
{
	PictureBackdropOpacity(opacity);
}

void HalcyraCRTMenu::OnAcceptedReset(NGameMenu*)
{
	NConfigFile& prefs = NBaseGame::PrefsFile;
	// The field of view is reset singly, under the null section name; the three sections below are
	// reset whole. The page stays open, unlike the anaglyph page after its reset.
	prefs.SetVariableDefault(gNullStr, NHashedString("FOV"));
	for (const char* section : {"CRT", "NTSC", "Lighting"})
		prefs.SetAllDefault(NHashedString(section));
}

void HalcyraCRTMenu::OnRejectedReset(NGameMenu*) {}
