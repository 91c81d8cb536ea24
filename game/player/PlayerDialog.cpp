#include "Player.h"

#include "HalcyraGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NSpatialComponent.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NPlayerControllerComponent.h"
#include "PlayerControlNames.h"
#include "SpeedrunComponent.h"

// The player's side of a conversation: the keys that move through an open dialog, and the status
// screen it opens with itself.

namespace
{
// The status screens' boxes: lines, least lines and width.
constexpr int STATUS_LINES = 10;
constexpr int STATUS_WIDTH = 15;
constexpr int SPEEDRUN_STATUS_LINES = 7;
constexpr int SPEEDRUN_STATUS_WIDTH = 18;
constexpr float STATUS_LINE_SPACING = 1.0f;

void Cue(DialogAudioCue cue)
{
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->PlayDialogAudio(cue);
	}
}
} // namespace

bool Player::TickDialogStep(float dt, float engineTime)
{
	idleTime += engineTime;
	TryBubble(dt);
	NDialogConsumerComponent* dialog = GetComponent<NDialogConsumerComponent>();
	if (!dialog || !dialog->IsDialogOpen())
	{
		return false;
	}
	NavigateDialog(*dialog);
	return true;
}

void Player::NavigateDialog(NDialogConsumerComponent& dialog)
{
	const PlayerControlNames& names = PlayerControlNames::Get();
	const auto moveOption = [&](int delta, DialogAudioCue cue)
	{
		idleTime = 0.0f;
		if (dialog.IsPageRevealed() && dialog.MoveSelectedOption(delta))
			Cue(cue);
	};
	if (controllerComp->IsRepeating(names.menus, names.navUp))
	{
		moveOption(-1, DialogAudio_SelectionUp);
		return;
	}
	if (controllerComp->IsRepeating(names.menus, names.navDown))
	{
		moveOption(1, DialogAudio_SelectionDown);
		return;
	}
	if (controllerComp->IsDownEdge(names.menus, names.cancel))
	{
		idleTime = 0.0f;
		const NDialogProviderComponent* provider = Cast<NDialogProviderComponent>(dialog.provider);
		if (provider && !provider->CanCloseDialog())
			return;
		Cue(DialogAudio_Closed);
		dialog.CloseDialog();
		// The same key may be bound to the pause menu: it does not open it in this frame.
		if (NBaseGame* game = NBaseGame::GetRunningInstance())
			game->pauseMenuSuppressed = true;
		return;
	}
	const bool advance = controllerComp->IsDownEdge(names.gameplay, names.jump) ||
	                     controllerComp->IsDownEdge(names.gameplay, names.enter) ||
	                     controllerComp->IsDownEdge(names.gameplay, names.interact) ||
	                     controllerComp->IsDownEdge(names.gameplay, names.status) ||
	                     controllerComp->IsDownEdge(names.gameplay, names.fullMap) ||
	                     controllerComp->IsDownEdge(names.menus, names.accept);
	if (!advance)
	{
		return;
	}
	idleTime = 0.0f;
	if (dialog.CanAdvanceDialog())
	{
		Cue(dialog.AdvanceDialog() ? DialogAudio_Advanced : DialogAudio_Closed);
	}
}

// Another speaker's box goes to the bottom while the player stands in the upper half of the view,
// out of its way; the player's own screens stay at the top.
int Player::DialogAnchor(const NDialogConsumerComponent& dialog) const
{
	const NDialogProviderComponent* speaker = Cast<NDialogProviderComponent>(dialog.provider);
	if (!speaker || speaker->owner == this)
	{
		return 0;
	}
	const NCamera* camera = cameraComp ? cameraComp->camera : nullptr;
	return camera && spatialComp->renderState.position.y < camera->pos.y ? 1 : 0;
}

void Player::ShowStatusScreen()
{
	if (!GetComponent<NDialogConsumerComponent>() || !GetComponent<NDialogProviderComponent>())
	{
		return;
	}
	Cue(DialogAudio_Opened);
	SetInGameLineSpacing(STATUS_LINE_SPACING);
	const SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>();
	if (speedrun && speedrun->onCourse)
	{
		OpenOwnDialog(statusSpeedrunTree, SPEEDRUN_STATUS_LINES, SPEEDRUN_STATUS_WIDTH);
	}
	else
	{
		OpenOwnDialog(statusTree, STATUS_LINES, STATUS_WIDTH);
	}
}
