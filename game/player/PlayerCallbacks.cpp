#include "Player.h"

#include "CollisionLineDef.h"
#include "FrameQuad.h"
#include "HalcyraGame.h"
#include "NCollisionResult.h"

// The callbacks the player installs on its components. Those of movement, water, basing, death
// and damage come with those parts of the player; until then they change nothing.

namespace
{
constexpr int NO_HUG_LINE_TYPE = 7;
constexpr float DIALOG_LINE_SPACING = 2.0f;
} // namespace

void Player::OnDataWritten(NEntity*, NHashedString) {}

void Player::OnBaseAboutToMove(NEntity*, NEntity*) {}

// Carried by its base, the player is followed by the camera and may have been carried over an edge.
void Player::OnBaseMoved(NEntity* rider, NEntity*)
{
	if (Player* player = Cast<Player>(rider))
	{
		player->FollowWithCamera();
		player->CheckTransitionRooms();
	}
}

void Player::OnCollision(NEntity*, const NCollisionResult&) {}

// Line type 7 is solid ground that is not to be climbed.
bool Player::CanWallHug(NEntity*, const NCollisionResult& hit)
{
	const CollisionLineDef* line = Cast<CollisionLineDef>(hit.other);
	return !line || line->lineType != NO_HUG_LINE_TYPE;
}

// The player's box never blocks another shape.
bool Player::BlocksOther(NCollisionInterface*, NCollisionInterface*)
{
	return false;
}

// The player's box always reports its contacts.
bool Player::PingsOther(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}

// Closing the full map gives the in-game font its dialog spacing back and hides the map.
void Player::OnDialogClosed(NEntity*)
{
	SetInGameLineSpacing(DIALOG_LINE_SPACING);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
	{
		return;
	}
	for (int quad : {HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
	{
		if (FrameQuad* shown = game->featureQuads[quad])
		{
			shown->visible = false;
		}
	}
}

void Player::OnHealthDamaged(NEntity*, NHandle) {}
