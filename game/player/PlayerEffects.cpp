#include "Player.h"

#include <cstdlib>

#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "HalcyraTileType.h"
#include "NEntityFactory.h"
#include "NSpatialComponent.h"

// The water's small effects: a splash where the player enters or leaves it, bubbles while it swims.
// Both are entities of their definitions, which give them their look and life.

namespace
{
constexpr const char* SPLASH_DEFINITION = "Splash.ndd";
constexpr const char* BUBBLE_DEFINITION = "Bubble.ndd";
constexpr int SPLASH_PRIORITY = 80;
constexpr uint8_t SPLASH_VOICES = 1;

struct Splash
{
	const char* tune;
	float drop;
};
constexpr Splash DIVE = {"splashdown.nms", 2.0f};
constexpr Splash SURFACING = {"splash.nms", 4.0f};

constexpr float BUBBLE_RISE = 2.0f;
constexpr float BUBBLE_MIN_INTERVAL = 0.5f;
constexpr float BUBBLE_INTERVAL_SPREAD = 2.0f;
// rand() over 2^31: just under 1 at most.
constexpr float RAND_SCALE = 1.0f / 2147483648.0f;
constexpr float CELL_SIZE = 8.0f;

// Water cells always take a bubble; in a water region so do the air and one-way cells.
bool TakesBubble(int type, bool regionWater)
{
	if (type == TILE_WATER || type == TILE_TOXIC_WATER)
		return true;
	return regionWater && (type == TILE_EMPTY || type == TILE_ONE_WAY);
}
} // namespace

void Player::PlaySplashEffects(bool entering)
{
	const Splash& splash = entering ? DIVE : SURFACING;
	PlayEffect(splash.tune, SPLASH_PRIORITY, SPLASH_VOICES);
	SpawnEffect(SPLASH_DEFINITION, spatialComp->currentState.position + NVec3(0.0f, splash.drop, 0.0f));
}

void Player::TryBubble(float dt)
{
	if (!SWIMMING_MOTION)
		return;
	bubbleTimer -= dt;
	if (bubbleTimer > 0.0f)
		return;
	bubbleTimer = BUBBLE_MIN_INTERVAL + BUBBLE_INTERVAL_SPREAD * ((float)rand() * RAND_SCALE);
	const NVec3 spawn = spatialComp->currentState.position - NVec3(0.0f, BUBBLE_RISE, 0.0f);
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	const HalcyraWorld& world = game->world;
	const int type = world.GetCellType(world.currentRoomX, world.currentRoomY, (int)(spawn.x / CELL_SIZE),
	                                   (int)((spawn.y - CELL_SIZE) / CELL_SIZE));
	if (TakesBubble(type, regionWater))
		SpawnEffect(BUBBLE_DEFINITION, spawn);
}

void Player::SpawnEffect(const char* definition, NVec3 const& position)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	// A definition the factory refuses makes no effect.
	HalcEntity* effect = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(definition), NHandle());
	if (!effect)
		return;
	game->GamePostBuildEntity(effect, nullptr);
	game->dynamicEntities.push(effect);
	if (NSpatialComponent* spatial = effect->GetComponent<NSpatialComponent>())
	{
		spatial->currentState.position = position;
		spatial->Init();
	}
}
