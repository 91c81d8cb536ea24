#include "Player.h"

#include "HalcyraGame.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NSpatialComponent.h"

// Small operations the game and its scripts call on the player.

namespace
{
// A teleport that leaves the player this close to the region's side edge walks it inward.
constexpr float ROOM_EDGE_REACH = 16.0f;
// The player's own dialogs show their text whole at once.
constexpr float WHOLE_TEXT_SPEED = 100000.0f;
// The full map's box: 10 lines of 26 characters.
constexpr int FULL_MAP_LINES = 10;
constexpr int FULL_MAP_WIDTH = 26;
constexpr float FULL_MAP_LINE_SPACING = 1.0f;
} // namespace

void Player::AllowRejump()
{
	rejumpPending = true;
}

void Player::TryEnterRoomFromTeleport()
{
	if (OVERWORLD_MOTION)
	{
		return;
	}
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
	{
		return;
	}
	const float x = spatialComp->currentState.position.x;
	if (x <= game->world.regionLeft + ROOM_EDGE_REACH)
	{
		autoWalkDirection = NVec3(1.0f, 0.0f, 0.0f);
	}
	else if (x >= game->world.regionRight - ROOM_EDGE_REACH)
	{
		autoWalkDirection = NVec3(-1.0f, 0.0f, 0.0f);
	}
	else
	{
		return;
	}
	autoWalkTimer = autoWalkDuration;
}

void Player::ShowFullMap()
{
	if (!GetComponent<NDialogConsumerComponent>() || !GetComponent<NDialogProviderComponent>())
	{
		return;
	}
	SetInGameLineSpacing(FULL_MAP_LINE_SPACING);
	OpenOwnDialog(statusFullMapTree, FULL_MAP_LINES, FULL_MAP_WIDTH);
}

void Player::OpenOwnDialog(const NDefFile& tree, int lines, int width)
{
	NDialogConsumerComponent* consumer = GetComponent<NDialogConsumerComponent>();
	NDialogProviderComponent* provider = GetComponent<NDialogProviderComponent>();
	provider->ClearTree();
	provider->ApplyDefinitionData(tree.Root.GetChildByName(NHashedString("DialogProvider")));
	provider->textSpeed = WHOLE_TEXT_SPEED;
	provider->lineCount = lines;
	provider->minLineCount = lines;
	provider->boxWidth = width;
	provider->partner = consumer->GetHandle();
	provider->TryInitFromTemplate();
	consumer->SetProvider(provider);
}

void Player::SetInGameLineSpacing(float spacing)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (NFont* font = game ? game->GetDefaultInGameFont() : nullptr)
	{
		font->leadingScale = spacing;
	}
}
