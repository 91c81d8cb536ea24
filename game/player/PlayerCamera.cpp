/*
 * Keeps the room camera near the player without letting it leave the region, and answers a few
 * queries about the player's state. FollowWithCamera leaves the camera alone while a transition
 * runs, and otherwise moves it to the place GetCameraPosition works out from its present position,
 * the player's render state and the world's region. cameraSoftFollow carries the catching-up state
 * from one call to the next, and InitCamera clears it.
 */
#include "Player.h"

#include <cmath>

#include "HalcyraGame.h"
#include "InputBlocking.h"
#include "NCamera.h"
#include "NMath.h"
#include "NSpatialComponent.h"

// The rule by which the room camera follows the player, and the player's state queries that hold
// it still.

namespace
{
constexpr float WINDOW = 12.0f;
constexpr float SIDE_VIEW_WINDOW_HEIGHT = 28.0f;
constexpr float CAMERA_DEPTH = -17.0f;
// The camera centre stays this far inside the region's edges.
constexpr float HALF_WIDTH = 128.0f;
constexpr float HALF_HEIGHT = 112.0f;

float Clamp(float value, float low, float high)
{
	return std::min(std::max(value, low), high);
}

} // namespace

NVec3 Player::GetCameraPosition(bool softFollow, bool& outsideWindow)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->roomCamera)
		return NVec3(HALF_WIDTH, HALF_HEIGHT, CAMERA_DEPTH);
	NVec3 at = game->roomCamera->pos;
	const HalcyraWorld& world = game->world;
	// Until a room is entered the region has no extent and there is nothing to follow.
	if (!(world.regionRight > world.regionLeft && world.regionBottom > world.regionTop))
		return at;
	float halfWidth = WINDOW;
	float halfHeight = OVERWORLD_MOTION ? WINDOW : SIDE_VIEW_WINDOW_HEIGHT;
	if (softFollow)
	{
		// The window reaches at least as far as the player stood last frame.
		const NVec3& last = spatialComp->previousRenderState.position;
		const float dx = std::fabs(at.x - last.x);
		const float dy = std::fabs(at.y - last.y);
		outsideWindow = dx > WINDOW || dy > halfHeight;
		// A distance beyond the window widens it, so the camera closes in step by step instead of
		// snapping. With the camera at 100 and the last position at 120.5, dx is 20.5 and the half
		// width 21; a player now at 123 pulls the camera to 102, where the plain window would pull
		// it to 111.
		halfWidth = dx < WINDOW ? std::floor(12.999f) : std::floor(dx + 0.999f);
		halfHeight = std::floor(std::max(halfHeight, dy) + 0.999f);
	}
	const NVec3& shown = spatialComp->renderState.position;
	at.x = Clamp(at.x, shown.x - halfWidth, shown.x + halfWidth);
	at.y = Clamp(at.y, shown.y - halfHeight, shown.y + halfHeight);
	// The region is applied after the window and so wins over it. In a region narrower than 256
	// the outer min decides, and the camera keeps its distance from the right edge.
	at.x = std::min(world.regionRight - HALF_WIDTH, std::max(at.x, world.regionLeft + HALF_WIDTH));
	at.y = std::min(world.regionBottom - HALF_HEIGHT, std::max(at.y, world.regionTop + HALF_HEIGHT));
	return at;
}

void Player::InitCamera()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	cameraSoftFollow = false;
	if (!game || !game->roomCamera)
		return;
	const NVec3& shown = spatialComp->renderState.position;
	// Starting on the player itself leaves the window nothing to correct, so only the region can
	// shift the camera.
	game->roomCamera->setPos(NVec3(shown.x, shown.y, CAMERA_DEPTH));
	bool unused = false;
	game->roomCamera->setPos(GetCameraPosition(false, unused));
}

void Player::FollowWithCamera()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (IsTransitioning())
	{
		// Armed here so that the first follow after the transition takes the widened window.
		cameraSoftFollow = true;
		return;
	}
	if (game && game->roomCamera)
		game->roomCamera->setPos(GetCameraPosition(cameraSoftFollow, cameraSoftFollow));
}

NVec3 Player::GetDeltaToNearestAxis(NVec3 const& camera, bool fromEntry, TransitionType type) const
{
	if (type == TRANSITION_INSTANT)
		return NVec3();
	const NVec3& reference = fromEntry ? transitionEntry : spatialComp->currentState.position;
	const float x =
	    camera.x + PeriodsIntoRange(reference.x, HalcyraWorld::ROOM_WIDTH) * HalcyraWorld::ROOM_WIDTH;
	const float y =
	    camera.y + PeriodsIntoRange(reference.y, HalcyraWorld::ROOM_HEIGHT) * HalcyraWorld::ROOM_HEIGHT;
	// Only x and y are differences; z is the camera's own depth.
	return NVec3(HALF_WIDTH - x, HALF_HEIGHT - y, camera.z);
}

bool Player::IsIntroShowing() const
{
	return InputBlocking::IntroShowing();
}

bool Player::IsIndisposed() const
{
	return deathTimer > 0.0f || IsBlocked();
}
