/*
 * Draws the control's prompt as shadowed text at a fixed place, as long as the running game has
 * its minimap active and shown, no dialog is open on the owner and no door transition is running.
 * It is called from the render part of the tick and keeps only the group and control in
 * fullMapPrompt between frames.
 */
#include "MinimapComponent.h"

#include <cstring>

#include "DoorTransition.h"
#include "HalcyraGame.h"
#include "NDialogConsumerComponent.h"
#include "NEntity.h"
#include "NFont.h"
#include "NSubroutineMgr.h"

// The prompt that names the control of the full map, drawn beside the minimap every frame.

namespace
{
const NColor8 WHITE(255, 255, 255, 255);
constexpr float PROMPT_X = 198.0f;
constexpr float PROMPT_Y = 14.0f;
} // namespace

void MinimapComponent::DrawFullMapPrompt()
{
	static const NHashedString Group("Gameplay");
	static const NHashedString Control("FullMap");
	static const NHashedString Door(DoorTransition::NAME);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->minimapActive || !game->ShowMinimap)
		return;
	// A missing owner, dialog component or subroutine manager does not hide the prompt; its test
	// is simply passed over.
	const NDialogConsumerComponent* dialog = owner ? owner->GetComponent<NDialogConsumerComponent>() : nullptr;
	if ((dialog && dialog->IsDialogOpen()) ||
	    (NSubroutineMgr::Instance && NSubroutineMgr::Instance->IsSubroutineRunning(Door)))
		return;
	NFont* font = game->GetDefaultInGameFont();
	if (!font)
		return;
	fullMapPrompt.group = Group;
	fullMapPrompt.control = Control;
	const char* text = fullMapPrompt.GetString().GetText();
	font->DrawShadowedText(text, (int)std::strlen(text), PROMPT_X, PROMPT_Y, 1.0f, 1.0f, WHITE, WHITE, false, 0.0f,
	                       0.0f, 1.0f, 1.0f);
}
