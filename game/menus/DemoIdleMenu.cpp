/*
 * Counts down to the demo's end and returns the game to its title screen. The calculation tick
 * lowers RemainingTime, drawing writes it to the label, and the commit tick ends the demo once the
 * time has run out. Resuming closes the menus before that happens.
 */
#include "DemoIdleMenu.h"

#include <climits>
#include <cmath>

#include "DefaultMenuWidgets.h"
#include "DialogNumberFormat.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NCodePoint.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NStringMgr.h"

namespace
{
const char* const SECTION = "DemoIdleMenu";

int WholeSeconds(float seconds)
{
	// Casting a float beyond int's range is undefined, so such values are caught first: huge ones
	// give INT_MAX, hugely negative ones 0. The negated test also catches NaN, which gives 0. In
	// range the fraction is dropped: 15.99 gives 15.
	if (!(seconds > (float)INT_MIN && seconds < (float)INT_MAX))
		return seconds > 0.0f ? INT_MAX : 0;
	return (int)seconds;
}
} // namespace

DemoIdleMenu::DemoIdleMenu(bool noResume, float seconds)
    : NoResume(noResume), RemainingTime(seconds > 0.0f ? seconds : DEFAULT_SECONDS)
{
	if (NoResume)
		cancelHandled = true;
	else
		AddCentred(*this, new NMenuButton(), HalcyraMenuText(SECTION, "Prompt"), 512.0f, 480.0f, 1.0f,
		           NHashedString("Resume"));
	CountdownLabel = static_cast<NMenuLabel*>(
	    AddCentred(*this, new NMenuLabel(), CountdownText(RemainingTime), 512.0f, 400.0f));
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

NString DemoIdleMenu::CountdownText(float seconds)
{
	const int whole = WholeSeconds(seconds);
	NString text;
	if (!DialogNumberFormat::Format(HalcyraMenuText(SECTION, "Countdown"), whole, text))
		text = Text("%d", whole);
	const char* filled = text.GetText();
	return NString(filled, NUTF8Helper::FitLength(filled, MAX_TEXT_LENGTH));
}

void DemoIdleMenu::Handle(EMenuMessage const& message, void* payload)
{
	static const NHashedString resume("Resume");
	NGameMenu::Handle(message, payload);
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (message.kind == EMenuMessage::Cancel && !NoResume)
		menus->CloseAll(MenuNavigation_Back);
	else if (message.kind == EMenuMessage::Draw)
		CountdownLabel->SetText(CountdownText(RemainingTime));
	else if (message.kind == EMenuMessage::Accept)
	{
		const NMenuButton* selected = ButtonAt(selectedIndex);
		if (selected && selected->name == resume)
			menus->CloseAll(MenuNavigation_Back);
	}
}

void DemoIdleMenu::Tick_CalcUpdate(float time, unsigned char mask)
{
	// Ticks of other groups are ignored, so they take nothing off the time.
	if (mask & NTickGroup_Engine)
		RemainingTime -= time;
}

void DemoIdleMenu::Tick_CommitUpdate(float, unsigned char mask)
{
	if (!(mask & NTickGroup_Engine) || RemainingTime > 0.0f || ended)
		return;
	ended = true;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (game)
		game->ResetGame(true);
	// The closing is requested before the title is opened, so that the title comes after the menus
	// being closed and is not one of them.
	menus->CloseAll(MenuNavigation_Back);
	if (game)
		menus->OpenMenu(game->GetTitleScreenMenu(false), MenuNavigation_Forward);
}
