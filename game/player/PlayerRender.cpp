#include "Player.h"

#include <cmath>

#include "AnaglyphComponent.h"
#include "HalcyraGame.h"
#include "NPhysicsComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSpriteParams.h"

// What the player's sprite asks of the player: where the quad goes, which frame of the sheet it
// shows, and the stereo parameters.

namespace
{
// The overworld sheet: one column per facing, two walking frames.
constexpr float OVERWORLD_FRAME_WIDTH = 0.25f;
constexpr float OVERWORLD_FRAME_HEIGHT = 0.5f;
// The side-view sheet: 16 x 24 frames on 128 x 256, the left-facing rows half a sheet lower.
constexpr float FRAME_WIDTH = 0.125f;
constexpr float FRAME_HEIGHT = 0.09375f;
constexpr float LEFT_FACING_OFFSET = 0.5f;
// A facing component beyond this counts as pointing along its axis.
constexpr float AXIS_FACING = 0.707f;

enum SideViewRow
{
	ROW_STANDING = 0,
	ROW_HURT = 1,
	ROW_WALKING = 2,
	ROW_AIRBORNE = 3
};

NVec2 Frame(int column, int row)
{
	return NVec2((float)column * FRAME_WIDTH, (float)row * FRAME_HEIGHT);
}

// Rising or falling faster than 80 pixels per second shows the jump or the fall.
int AirborneColumn(float verticalVelocity)
{
	const float q = verticalVelocity * 0.125f * 0.1f;
	if (q < -1.0f)
		return 1;
	if (q > 1.0f)
		return 2;
	return 0;
}
} // namespace

bool Player::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	const int param = NSpriteParams::Find(mapping->name);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (param < 0 || !game)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	NSpriteParams::Answer(mapping, param, game, spatialComp, cameraComp, GetComponent<AnaglyphComponent>(),
	                      game->HACK_GetAnaglyphSilhFix(), [this] { return SheetFrame(); });
	return true;
}

NMat4 Player::SheetFrame() const
{
	const NVec2 size = OVERWORLD_MOTION ? NVec2(OVERWORLD_FRAME_WIDTH, OVERWORLD_FRAME_HEIGHT)
	                                    : NVec2(FRAME_WIDTH, FRAME_HEIGHT);
	const NVec2 corner = OVERWORLD_MOTION ? OverworldFrame() : SideViewFrame();
	return CreateScaleMatrix(NVec3(size.x, size.y, 1.0f)) * CreateTranslationMatrix(NVec3(corner.x, corner.y, 0.0f));
}

NVec2 Player::OverworldFrame() const
{
	float u = 0.0f;
	if (facing.y <= -AXIS_FACING)
		u = 0.75f;
	else if (facing.y >= AXIS_FACING)
		u = 0.0f;
	else if (facing.x <= -AXIS_FACING)
		u = 0.5f;
	else if (facing.x >= AXIS_FACING)
		u = 0.25f;
	const int step = (int)(4.0f * overworldAnimTimer);
	return NVec2(u, step % 2 == 0 ? OVERWORLD_FRAME_HEIGHT : 0.0f);
}

NVec2 Player::SideViewFrame() const
{
	NVec2 frame;
	if (deathTimer > 0.0f)
	{
		// The flicker doubles its rate in the last 0.3 s.
		const int flicker = (int)(deathTimer * (deathTimer <= 0.3f ? 30.0f : 15.0f));
		frame = Frame(flicker % 2, ROW_HURT);
	}
	else if (!physicsComp->grounded)
	{
		const bool hugging = physicsComp->touchingWall && physicsComp->wallHugEnabled;
		frame = hugging ? Frame(2, ROW_HURT)
		                : Frame(AirborneColumn(spatialComp->currentState.velocity.y), ROW_AIRBORNE);
	}
	else if (landTimer > 0.0f)
		frame = Frame(3, ROW_AIRBORNE);
	else if (std::fabs(spatialComp->currentState.velocity.x) > 0.01f)
		frame = Frame((int)walkPhase % 6, ROW_WALKING);
	else if (crouching)
		frame = Frame(1, ROW_STANDING);
	else if (idleAnimTimer > 4.0f)
	{
		const int beat = (int)(2.0f * idleAnimTimer) % 8;
		if (beat == 6)
			frame = Frame(3, ROW_AIRBORNE);
		else
			frame = beat % 2 == 1 ? Frame(0, ROW_STANDING) : Frame(0, ROW_WALKING);
	}
	if (facingLeft)
		frame.y += LEFT_FACING_OFFSET;
	return frame;
}
