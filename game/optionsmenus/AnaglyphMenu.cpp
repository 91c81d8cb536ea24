/*
 * Builds a page of two switches, five sliders and a reset button, and routes menu messages to
 * them. Each switch keeps a copy on the page for its label, while the game's own field is the
 * value that counts; a flip reads that field, then updates copy, label, field and picture in turn.
 * The sliders are bound to preferences by section and key, so the page has no code for their
 * movement. Reset goes through a question whose answer comes back to a static callback.
 */
#include "AnaglyphMenu.h"

#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NoBackdropConfirmationMenu.h"
#include "OptionPages.h"

namespace
{
const char* const SWITCH_SECTION = "GameOptions";
const char* const SECTION = "AnaglyphMenu";
constexpr float PANEL_WIDTH = 960.0f;
constexpr float SLIDER_X = 400.0f;

const NHashedString& AnaglyphName()
{
	static const NHashedString name("SpinnerButton_ANAGLYPH");
	return name;
}

const NHashedString& EyeSwapName()
{
	static const NHashedString name("SpinnerButton_EYE_SWAP");
	return name;
}

// The selected button when it is the spinner of that name, else null.
NMenuButton* SelectedSpinner(const NGameMenu& page, const NHashedString& name)
{
	NMenuButton* selected = page.ButtonAt(page.selectedIndex);
	return selected && selected->name == name ? selected : nullptr;
}

// Flips the switch from its preference, shows it and switches the picture.
void Flip(NMenuButton& spinner, const char* labelKey, bool& copy, bool& preference)
{
	// Starts from the preference, not from the copy, which may be out of date. If the page opened
	// with false and the preference has since become true, the flip gives false in all three
	// places.
	copy = !preference;
	spinner.SetText(OnOffText(SWITCH_SECTION, labelKey, copy));
	preference = copy;
	// Takes no argument, so the new value must already be in the preference. Eye swap uses this
	// same callback.
	HalcyraGame::ConfigCallback_Anaglyph3D();
}
} // namespace

AnaglyphMenu::AnaglyphMenu()
{
	cancelHandled = true;
	changesPending = false;
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	Anaglyph3DSetting = game && game->Anaglyph3D;
	EyeSwapSetting = game && game->EyeSwap;
	// Back must be added first: CloseOnBackOrCancel takes button 0 to be Back.
	NMenuButton* back =
	    AddCentred(*this, new NMenuButton(), MenuString("GameOptionsMenu", "Back"), 512.0f, 672.0f);
	NMenuButton* anaglyph = AddSpinner(*this, OnOffText(SWITCH_SECTION, "Anaglyph3D", Anaglyph3DSetting),
	                                   512.0f, 96.0f, AnaglyphName());
	NMenuButton* eyeSwap = AddSpinner(*this, OnOffText(SWITCH_SECTION, "EyeSwap", EyeSwapSetting), 512.0f,
	                                  160.0f, EyeSwapName());
	ResetButton = AddCentred(*this, new NMenuButton(), HalcyraMenuText(SWITCH_SECTION, "Reset"), 512.0f,
	                         608.0f, 1.0f, NHashedString("ResetButton"));
	NMenuLabel* hint = new NMenuLabel();
	// Starts as a single space; each slider below is handed this label along with its own hint
	// text.
	AddCentred(*this, hint, NString::ResolveEscapeChars(NString(" ")), 512.0f, 544.0f, 0.375f);

	const NVec2 margin(PANEL_MARGIN_X, PANEL_MARGIN_Y);
	NUtilVector<NMenuButton*> spinners;
	spinners.push(anaglyph);
	spinners.push(eyeSwap);
	// The panels are measured around explicit lists of buttons, so the sliders added further down
	// do not stretch them.
	AddEncompassingUnderlay(spinners, margin);
	NUtilVector<NMenuButton*> bottom;
	bottom.push(back);
	bottom.push(hint);
	bottom.push(ResetButton);
	NMenuUnderlay* bottomPanel = AddEncompassingUnderlay(bottom, margin);
	// Fixes the width and keeps the height measured around the three buttons.
	bottomPanel->SetDimensions(PANEL_WIDTH, bottomPanel->height);

	const NHashedString section("Anaglyph");
	const struct
	{
		float y;
		const char* key;
		const char* nameKey;
		const char* hintKey;
		// True for the two tints, which get a notch at 0.
		bool notchAtZero;
	} sliders[] = {
	    {320.0f, "Desaturation", "Desat", "DesatDesc", false},
	    {348.0f, "Brightness", "Bright", "BrightDesc", false},
	    {376.0f, "RedTint", "RedTint", "RedTintDesc", true},
	    {404.0f, "BlueTint", "BlueTint", "BlueTintDesc", true},
	    {432.0f, "BackgroundDimming", "Dim", "DimDesc", false},
	};
	for (const auto& row : sliders)
	{
		NConfigSlider* slider = AddSlider(SLIDER_X, row.y, 0.375f, 0.5f, section, NHashedString(row.key),
		                                  HalcyraMenuText(SECTION, row.nameKey),
		                                  HalcyraMenuText(SECTION, row.hintKey), hint, NString("%.2f"));
		if (row.notchAtZero)
			slider->AddNotchValue(0.0f);
	}
}

AnaglyphMenu::~AnaglyphMenu() = default;

void AnaglyphMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::NavLeft || message.kind == EMenuMessage::NavRight)
	{
		// Both are tried, but each checks the selected button's name and the two names differ, so
		// one message flips at most one switch.
		TrySpin_ANAGLYPH();
		TrySpin_EYE_SWAP();
	}
	else if (message.kind == EMenuMessage::Accept && ButtonAt(selectedIndex) == ResetButton)
		OpenResetQuestion();
	CloseOnBackOrCancel(*this, message);
}

void AnaglyphMenu::OverrideBackdropOpacity(float& opacity) const
{
	PictureBackdropOpacity(opacity);
}

void AnaglyphMenu::TrySpin_ANAGLYPH()
{
	NMenuButton* spinner = SelectedSpinner(*this, AnaglyphName());
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (spinner && game)
		Flip(*spinner, "Anaglyph3D", Anaglyph3DSetting, game->Anaglyph3D);
}

void AnaglyphMenu::TrySpin_EYE_SWAP()
{
	NMenuButton* spinner = SelectedSpinner(*this, EyeSwapName());
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (spinner && game)
		Flip(*spinner, "EyeSwap", EyeSwapSetting, game->EyeSwap);
}

void AnaglyphMenu::OpenResetQuestion()
{
	NoBackdropConfirmationMenu* question = new NoBackdropConfirmationMenu(true);
	question->SetConfirmationText(HalcyraMenuText(SECTION, "ConfirmReset"));
	// The callbacks are static and have no page of their own, so the question is given this page
	// separately.
	question->CallbackMenu = this;
	question->OnConfirmed = OnAcceptedReset;
	question->OnRejected = OnRejectedReset;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void AnaglyphMenu::OnAcceptedReset(NGameMenu*)
{
	// The same section name that the sliders are bound to in the constructor.
	NBaseGame::PrefsFile.SetAllDefault(NHashedString("Anaglyph"));
	// The question has queued its own close: this one closes the page.
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}

void AnaglyphMenu::OnRejectedReset(NGameMenu*) {}
