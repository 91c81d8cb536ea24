/*
 * Shows a warning text and then passes a prepared campaign start on to the loading page. The
 * opener must call PrepCampaign before the menu is answered, since GoOn copies the three stored
 * values into the loading page unchanged.
 */
#include "MinimapWarningMenu.h"

#include <cstring>

#include "CampaignLoadingMenu.h"
#include "DefaultMenuWidgets.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NFont.h"
#include "NLogger.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"

namespace
{
constexpr float TEXT_SCALE = 0.55f;
constexpr float HEIGHT_LIMIT = 2000.0f;
constexpr float SHADOW = 2.0f;
} // namespace

MinimapWarningMenu::MinimapWarningMenu(NHashedString key)
{
	// Cancel is answered in Handle, where it does the same as Accept.
	cancelHandled = true;
	AddCentred(*this, new NMenuButton(), HalcyraMenuText("Loading", "Okay"), 512.0f, 576.0f, 0.65f,
	           NHashedString("Okay"));
	NMenuUnderlay* panel = new NMenuUnderlay();
	panel->SetDimensions(832.0f, 576.0f);
	panel->SetLocation(Pin_Center, 512.0f, 384.0f);
	AddUnderlay(panel);
	const char* name = key.getString();
	// Resolved once here, so each draw uses the finished text; a key without a readable name looks
	// up the empty string.
	WarningText = NString::ResolveEscapeChars(HalcyraMenuText("Loading", name ? name : ""));
}

void MinimapWarningMenu::PrepCampaign(NString const& file, bool continueFromCheckpoint, bool startNewGame)
{
	CampaignFile = file;
	ContinueFromCheckpoint = continueFromCheckpoint;
	StartNewGame = startNewGame;
}

void MinimapWarningMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Accept || message.kind == EMenuMessage::Cancel)
		GoOn();
	else if (message.kind == EMenuMessage::Draw)
		DrawWarning();
}

void MinimapWarningMenu::GoOn()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// Checked when the player answers, not when the notice opens; without a player the notice
	// closes backwards and nothing is loaded.
	if (!game || !game->player)
	{
		NLogger::Log("The old-save notice has no player to continue with; it closes");
		RequestClose(MenuNavigation_Back);
		return;
	}
	CampaignLoadingMenu* loading = new CampaignLoadingMenu();
	loading->PrepCampaign(CampaignFile, ContinueFromCheckpoint, StartNewGame);
	NMenuMgr::GetInstance()->OpenMenu(loading, MenuNavigation_Forward);
}

void MinimapWarningMenu::DrawWarning() const
{
	NFont* font = NBaseGame::RunningMenuFont();
	// The line height is a divisor below, so zero must not get through.
	if (!font || font->lineHeight <= 0)
		return;
	// Cancels out the font's own size: a line height equal to the reference gives 0.55, and one
	// twice as tall gives 0.275.
	const float scale = NMenuButton::REFERENCE_FONT_SIZE / (float)font->lineHeight * TEXT_SCALE;
	const NColor8 color = NMenuMgr::GetInstance()->color;
	const char* text = WarningText.GetText();
	// Text from 160 to 864 leaves 64 units on either side of the panel, which spans 96 to 928.
	font->DrawShadowedText(text, (int)strlen(text), TEXT_X, TEXT_Y, scale, scale, color, color, false, WRAP_WIDTH,
	                       HEIGHT_LIMIT, SHADOW, SHADOW);
}
