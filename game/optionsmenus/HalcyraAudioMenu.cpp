/*
 * Lays out three volume sliders and a reverb switch, then recentres the panel behind them. The
 * sliders are tied to their preferences when they are added, so Handle deals with the reverb
 * spinner and with closing alone. The switch keeps no copy on the page: the game's field is read,
 * flipped and shown directly.
 */
#include "HalcyraAudioMenu.h"

#include <algorithm>
#include <cmath>

#include "DefaultMenuWidgets.h"
#include "EMenuMessage.h"
#include "HalcyraGame.h"
#include "NMenuButton.h"
#include "NMenuUnderlay.h"
#include "OptionPages.h"

namespace
{
const char* const SECTION = "AudioMenu";
constexpr float SLIDER_X = 332.8f;
constexpr float MIN_PANEL_WIDTH = 960.0f;

const NHashedString& ReverbName()
{
	static const NHashedString name("Spinner_Reverb");
	return name;
}

NString ReverbText(bool on)
{
	return OnOffText(SECTION, "Reverb", on);
}
} // namespace

HalcyraAudioMenu::HalcyraAudioMenu()
{
	// Added first so that it is button 0, the one CloseOnBackOrCancel treats as Back.
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Back"), 512.0f, 576.0f);
	cancelHandled = true;
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	AddSpinner(*this, ReverbText(game && game->Reverb), 512.0f, 448.0f, ReverbName());
	const NHashedString audio("Audio");
	const struct
	{
		float y;
		const char* key;
		// The label's text key, which can differ from the preference's: "MusicVolume" is labelled
		// by "VolumeBGM".
		const char* nameKey;
	} sliders[] = {{256.0f, "MasterVolume", "MasterVolume"},
	               {320.0f, "MusicVolume", "VolumeBGM"},
	               {384.0f, "SoundVolume", "VolumeSFX"}};
	for (const auto& slider : sliders)
		AddSlider(SLIDER_X, slider.y, 0.5f, 0.8f, audio, NHashedString(slider.key),
		          MenuString(SECTION, slider.nameKey), NString(""), nullptr, NString("%.2f"));
	// The sliders' labels reach further left than their values right: the panel is centred on the
	// page again, wide enough for the side that reaches further.
	NMenuUnderlay* panel = AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	const float width = std::max(std::fabs(512.0f - panel->x) + panel->width, MIN_PANEL_WIDTH);
	// Only the horizontal centre and the width change; y and height stay as measured around the
	// buttons.
	panel->SetLocation(Pin_Center, 512.0f, panel->y);
	panel->SetDimensions(width, panel->height);
}

void HalcyraAudioMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::NavLeft)
		TrySpin_Reverb(-1);
	else if (message.kind == EMenuMessage::NavRight)
		TrySpin_Reverb(1);
	CloseOnBackOrCancel(*this, message);
}

void HalcyraAudioMenu::TrySpin_Reverb(int)
{
	NMenuButton* selected = ButtonAt(selectedIndex);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// Without a running game there is no value to flip, so the label stays as it is too.
	if (!selected || selected->name != ReverbName() || !game)
		return;
	game->Reverb = !game->Reverb;
	// Called after the write, as it is passed no value, and the label is then built from the field
	// itself.
	HalcyraGame::ConfigCallback_Reverb();
	selected->SetText(ReverbText(game->Reverb));
}
