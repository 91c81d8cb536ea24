/*
 * Scales a velocity by a boost that eases towards a target. Caffeinate only sets the timer;
 * ModifySpeed chooses the target from the timer and the velocity it is given, and the next game
 * step moves the boost. ModifySpeed must therefore keep being called for the boost to rise or
 * fall.
 */
#include "CoffeeComponent.h"

#include <algorithm>

#include "HalcyraGame.h"

namespace
{
// The share of the gap to the target closed per second.
const float RiseRate = 0.5f;
const float FallRate = 1.5f;
} // namespace

NHashedString CoffeeComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Coffee");
	return Tag;
}

void CoffeeComponent::CollateSerialData(NDefFileNode&) {}

void CoffeeComponent::Tick_CalcUpdate(float time, unsigned char group)
{
	if (!(group & NTickGroup_Game))
	{
		return;
	}
	boostTimer -= time;
	const float rate = targetBoost > boost ? RiseRate : FallRate;
	// From 0 towards 1, a step of 0.1 s adds 0.05. The clamp stops a long step from overshooting
	// the target.
	boost += (targetBoost - boost) * std::clamp(rate * time, 0.0f, 1.0f);
}

void CoffeeComponent::Tick_CommitUpdate(float, unsigned char) {}

void CoffeeComponent::Caffeinate()
{
	boostTimer = 12.0f;
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		game->CheckAchievements("");
	}
}

void CoffeeComponent::Decaf()
{
	boostTimer = 0.0f;
	targetBoost = 0.0f;
	boost = 0.0f;
}

void CoffeeComponent::ModifySpeed(NVec3& velocity)
{
	const bool moving = velocity.x * velocity.x + velocity.y * velocity.y > 1.0f;
	targetBoost = boostTimer > 0.0f && moving ? 1.0f : 0.0f;
	velocity = velocity * (1.0f + boost);
}
