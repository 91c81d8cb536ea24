#include "CoffeeComponent.h"

#include "HalcyraGame.h"

NHashedString CoffeeComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Coffee");
	return Tag;
}

void CoffeeComponent::CollateSerialData(NDefFileNode&) {}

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
