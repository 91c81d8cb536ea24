#include "Player.h"

#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "HalcyraTileType.h"
#include "NSpatialComponent.h"

// Whether the player swims: water lines and cells, and the room region, each may hold it in water.

namespace
{
// Positions in pixels to cells of 8.
constexpr float CELLS_PER_PIXEL = 0.125f;
} // namespace

void Player::SetSwimming(bool splash, bool entering)
{
	const bool inWater = lineWater || regionWater;
	const bool toxic = lineToxic || regionToxic;
	if (inWater != SWIMMING_MOTION)
	{
		SWIMMING_MOTION = inWater;
		SetSwimmingProps();
		if (splash)
			PlaySplashEffects(entering);
	}
	if (inWater && !HasPowerup(POWERUP_SUIT_SWIMMING, false))
	{
		Die();
		return;
	}
	if (toxic && !HasPowerup(POWERUP_SUIT_TOXIC, false))
		Die();
}

void Player::SetSwimmingLineDef(bool water, bool toxic, bool splash, bool entering)
{
	lineWater = water;
	lineToxic = water && toxic;
	SetSwimming(splash, entering);
}

void Player::InitUnderwater()
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const NVec3 position = spatialComp->currentState.position;
	// The casts truncate toward zero: a spawn at x = -3 reads column 0.
	const int type = game ? game->world.GetCellType(game->world.currentRoomX, game->world.currentRoomY,
	                                                (int)(position.x * CELLS_PER_PIXEL),
	                                                (int)(position.y * CELLS_PER_PIXEL))
	                      : TILE_EMPTY;
	lineWater = type == TILE_WATER || type == TILE_TOXIC_WATER;
	lineToxic = type == TILE_TOXIC_WATER;
	SetSwimming(false, false);
}
