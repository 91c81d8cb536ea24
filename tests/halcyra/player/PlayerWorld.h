#pragma once

#include <gtest/gtest.h>

#include "HalcyraGame.h"
#include "NDataComponent.h"
#include "NPhysicsComponent.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The game object as the core, not started, with its one player: what the player's progress,
// powerups and speedrun course need, without a window.
class PlayerWorld : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	NDataComponent& Data() { return *player->GetComponent<NDataComponent>(); }
	NPhysicsComponent& Physics() { return *player->GetComponent<NPhysicsComponent>(); }
	SpeedrunComponent& Speedrun() { return *player->GetComponent<SpeedrunComponent>(); }
	// Stores the value under the name as content or a save would, hooks aside.
	void Store(const char* name, const GenericData& value);

	HalcyraGame game;
	Player* player = nullptr;
};
