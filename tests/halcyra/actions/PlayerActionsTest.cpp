#include <gtest/gtest.h>

#include <cstdlib>

#include "HalcPowerups.h"
#include "HalcyraGameFixture.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NDataComponent.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "TestValues.h"

namespace
{
// The game started as a player starts it, its player the one its start-up built; the lines run as
// content runs them, through the logic core with the engine's and the game's actions.
class PlayerActionsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		savedShake = NCameraComponent::Shake;
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
	}

	void TearDown() override
	{
		NCameraComponent::Shake = savedShake;
		HalcyraGameFixture::TearDown();
	}

	void Run(const char* line) { NLogicCore::Action(NString(line), player->GetHandle(), NHandle()); }

	// Owned as content or a save stores it, without the powerup's own re-derivation.
	void Own(uint32_t powerup)
	{
		player->GetComponent<NDataComponent>()->variables[PowerupValueName(powerup)] = BoolValue(true);
	}

	Player* player = nullptr;
	NCameraShake savedShake;
};

TEST_F(PlayerActionsGL, SetvelOnThePlayerMovesItFromRest)
{
	NLogicCore::Action(NString("setvel Player 100 -50"), NHandle(), NHandle());
	NSpatialComponent* body = player->GetComponent<NSpatialComponent>();
	EXPECT_EQ(body->currentState.velocity, NVec3(100.0f, -50.0f, 0.0f));
	EXPECT_EQ(body->previousState.velocity, NVec3(100.0f, -50.0f, 0.0f));
	EXPECT_EQ(body->renderState.velocity, NVec3(100.0f, -50.0f, 0.0f));
}

// An impact shakes the view only while the player runs at 128 px/s or more: at 200 px/s the camera's
// next game step moves the view by the decayed strength; standing, nothing starts.
TEST_F(PlayerActionsGL, AnImpactShakesOnlyAMovingPlayer)
{
	NCameraComponent* camera = player->GetComponent<NCameraComponent>();
	ASSERT_NE(camera, nullptr);

	NCameraComponent::Shake.amount = 0.0f;
	Run("killvel Player");
	Run("shake 8 2 impact");
	EXPECT_EQ(NCameraComponent::Shake.amount, 0.0f) << "standing";

	Run("setvel Player 200 0");
	Run("shake 8 2 impact");
	EXPECT_EQ(NCameraComponent::Shake.amount, 8.0f);
	srand(5);
	halcyra->RunFrame();
	const NCameraShake& shake = NCameraComponent::Shake;
	EXPECT_TRUE(shake.IsShaking()) << shake.amount;
	EXPECT_LT(shake.amount, 8.0f) << "decayed by the step";
	EXPECT_EQ(shake.lastUpdate, halcyra->gameTime);
	ASSERT_NE(camera->camera, nullptr) << "the room camera";
	const NVec3 moved = camera->GetModifiedPos() - camera->camera->pos;
	EXPECT_NEAR(moved.x * moved.x + moved.y * moved.y, shake.amount * shake.amount, 1e-2f);
}

// Re-deriving after the double-jump boots arrived as data: two jumps, and the one more jump comes
// with them, never past two. The climbing gloves bring wall hugging.
TEST_F(PlayerActionsGL, RepropAppliesPowerupsGainedAsData)
{
	NPhysicsComponent* physics = player->GetComponent<NPhysicsComponent>();
	ASSERT_NE(physics, nullptr);
	const struct
	{
		int jumpsLeft;
		int after;
	} cases[] = {{0, 1}, {1, 2}, {2, 2}};
	for (const auto& c : cases)
	{
		player->GetComponent<NDataComponent>()->variables.clear();
		player->SetUpPhysComp();
		ASSERT_EQ(physics->maxJumps, 1);
		physics->jumpsLeft = c.jumpsLeft;
		Own(POWERUP_BOOTS_DOUBLEJUMP);
		Run("reprop");
		EXPECT_EQ(physics->maxJumps, 2) << c.jumpsLeft;
		EXPECT_EQ(physics->jumpsLeft, c.after) << c.jumpsLeft;
		EXPECT_FALSE(physics->wallHugEnabled);
		Run("REPROP");
		EXPECT_EQ(physics->jumpsLeft, c.after) << "no rise, no gift";
	}
	Own(POWERUP_GLOVES_CLIMBING);
	Run("reprop");
	EXPECT_TRUE(physics->wallHugEnabled);
}

TEST_F(PlayerActionsGL, RejumpArmsThePlayersNextTick)
{
	ASSERT_FALSE(player->rejumpPending);
	NLogicCore::Action(NString("ReJump"), NHandle(), NHandle());
	EXPECT_TRUE(player->rejumpPending);
}
} // namespace
