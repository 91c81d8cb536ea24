/*
 * Throws new entities into the game on a countdown driven by the game tick. Tick_CalcUpdate checks
 * the two caps and the timer, then calls SpawnBlob, which builds an entity, gives it a random
 * velocity and hands it to the running game. The per-spawner and shared counts rise only when that
 * succeeds.
 */
#include "NSpawnComponent.h"

#include <cmath>
#include <cstdlib>

#include "NBaseGame.h"
#include "NBasingComponent.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"

int NSpawnComponent::TotalSpawnedCount = 0;

namespace
{
// Evenly spread over the unit sphere, from two draws of the C library's generator.
NVec3 RandomDirection()
{
	const double azimuth = 2.0 * M_PI * std::rand() * std::ldexp(1.0, -31);
	// The arc cosine of a uniform value spreads the heights evenly; a uniform polar angle would
	// crowd the poles. A draw scaled to 0.5 gives acos(0), a quarter turn, so the direction lies
	// on the equator.
	const double polar = std::acos(2.0 * std::rand() * std::ldexp(1.0, -31) - 1.0);
	return NVec3(static_cast<float>(std::sin(polar) * std::cos(azimuth)),
	             static_cast<float>(std::sin(polar) * std::sin(azimuth)), static_cast<float>(std::cos(polar)));
}
} // namespace

NHashedString NSpawnComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Spawn");
	return Tag;
}

void NSpawnComponent::CollateSerialData(NDefFileNode&) {}

void NSpawnComponent::Tick_CalcUpdate(float dt, unsigned char mask)
{
	if ((mask & NTickGroup_Game) == 0 || spawnedCount > 2 || TotalSpawnedCount > 6)
	{
		return;
	}
	spawnTimer -= dt;
	if (spawnTimer > 0.0f)
	{
		return;
	}
	// Set, not added to, so any overshoot is dropped; set before the attempt, so a failed spawn
	// also waits 2 s.
	spawnTimer = 2.0f;
	if (SpawnBlob())
	{
		++TotalSpawnedCount;
		++spawnedCount;
	}
}

void NSpawnComponent::Tick_CommitUpdate(float, unsigned char) {}

bool NSpawnComponent::SpawnBlob()
{
	static const NHashedString Blob("Blob.ndd");
	NBaseGame* const game = NBaseGame::GetRunningInstance();
	NSpatialComponent* const from = owner != nullptr ? owner->GetComponent<NSpatialComponent>() : nullptr;
	NEntity* const blob = game && from ? NEntityFactory::BuildEntity<NEntity>(Blob, NHandle()) : nullptr;
	if (blob == nullptr)
	{
		return false;
	}
	NSpatialComponent* const spatial = blob->GetComponent<NSpatialComponent>();
	NBasingComponent* const basing = blob->GetComponent<NBasingComponent>();
	NPhysicsComponent* const physics = blob->GetComponent<NPhysicsComponent>();
	NDeleteComponent* const deletion = blob->GetComponent<NDeleteComponent>();
	if (!spatial || !basing || !physics || !deletion)
	{
		// The blob is not in dynamicEntities yet, so it must be deleted here.
		delete blob;
		return false;
	}
	spatial->currentState.velocity = RandomDirection() * 10.0f;
	spatial->currentState.position = from->currentState.position + NVec3(0.0f, 0.0f, 15.0f);
	spatial->Init();
	basing->TryUnbase(true);
	physics->bouncesLeft = 1;
	deletion->AddFollower(owner);
	game->dynamicEntities.push(blob);
	return true;
}
