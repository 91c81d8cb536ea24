#include "Player.h"

#include <cmath>

#include "CollisionLineDef.h"
#include "HalcyraTileType.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"

// What the player's swept move touched: hazard lines kill, water lines move it into or out of the
// water, floors decide whether it slides, walls stop a slide.

namespace
{
// The normal points up (y grows downwards) for a floor; a wall faces sideways.
constexpr float FLOOR_NORMAL_Y = -0.9f;
constexpr float WALL_NORMAL_X = 0.9f;

bool IsFloor(const NCollisionResult& hit)
{
	return hit.normal.y < FLOOR_NORMAL_Y;
}

bool IsWall(const NCollisionResult& hit)
{
	return !IsFloor(hit) && std::fabs(hit.normal.x) > WALL_NORMAL_X;
}

// Ice only by its own floors; every other solid floor takes it away.
void ApplyFloorType(int type)
{
	if (type == TILE_ICY)
		ICY_MOTION = true;
	else if (type == TILE_SOLID || type == TILE_ONE_WAY || type == TILE_NO_WALL_HUG ||
	         type == TILE_SILENT_WALL_HUG)
		ICY_MOTION = false;
}
} // namespace

void Player::OnCollision(NEntity* owner, const NCollisionResult& hit)
{
	Player* player = Cast<Player>(owner);
	if (!player || !hit.other)
		return;
	if (const CollisionLineDef* line = Cast<CollisionLineDef>(hit.other))
	{
		player->RespondToLine(line->lineType, hit);
		return;
	}
	NCollisionInterface* box = player->collisionComp->GetPrimitiveByName(NHashedString());
	if (!box || !hit.other->BlocksOtherResult(box, hit))
		return;
	if (IsFloor(hit))
		ICY_MOTION = false;
	else if (IsWall(hit))
		player->iceVelocityX = 0.0f;
}

void Player::RespondToLine(int type, const NCollisionResult& hit)
{
	if (type == TILE_DEADLY)
		Die();
	if (type == TILE_WATER || type == TILE_TOXIC_WATER)
		SetSwimmingLineDef(true, type == TILE_TOXIC_WATER, true, true);
	else if (type == TILE_WATER_SURFACE)
		SetSwimmingLineDef(false, false, true, false);
	if (IsFloor(hit))
		ApplyFloorType(type);
	else if (IsWall(hit))
		iceVelocityX = 0.0f;
}
