#include <gtest/gtest.h>

#include <vector>

#include "BulletComponent.h"
#include "HalcEntity.h"
#include "NDataComponent.h"
#include "NEntityFactory.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "PlayerStepGL.h"
#include "TestValues.h"

// The game's own bullets ("Bullet.ndd" of the game's content) fired by emitters of
// tests/halcyra/objects/definitions in room 0 of the player's step rooms (a floor with its top at
// y = 160, walls at x 0 to 8 and 248 to 256, open above), in steps of 1/64 s (the ticks).

namespace
{
constexpr float TICK = 1.0f / 64.0f;

class BulletsGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		PlayerStepGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		halcyra->fixedEngineDelta = TICK;
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		PlayerStepGL::TearDown();
	}

	void Build(const char* definition)
	{
		HalcEntity* entity = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(definition), NHandle());
		halcyra->GamePostBuildEntity(entity, nullptr);
		halcyra->dynamicEntities.push(entity);
	}

	// The bullets in flight: the dynamic entities with the variable "Bounces".
	std::vector<NEntity*> Bullets() const
	{
		std::vector<NEntity*> bullets;
		for (NEntity* entity : halcyra->dynamicEntities)
		{
			NDataComponent* data = entity->GetComponent<NDataComponent>();
			if (data && data->HasValue(NHashedString("Bounces")) && !entity->GetComponent<BulletComponent>())
				bullets.push_back(entity);
		}
		return bullets;
	}

	static NVec3 VelocityOf(NEntity* bullet) { return bullet->GetComponent<NSpatialComponent>()->currentState.velocity; }
	static int BouncesOf(NEntity* bullet)
	{
		GenericData bounces;
		bullet->GetComponent<NDataComponent>()->GetValue(NHashedString("Bounces"), bounces);
		return bounces.data.intValue;
	}
};

TEST_F(BulletsGL, TheGamesBulletKillsThePlayerItTouchesAndGoes)
{
	StandAt(0, 128.0f, 150.0f);
	// Placed, as a campaign start places it: only then can it die.
	player->spawned = true;
	Build("Turret.ndd");
	Steps(1);
	ASSERT_EQ(Bullets().size(), 1u) << "fired in the first step";
	int steps = 1;
	while (player->deathTimer <= 0.0f && steps < 64)
	{
		Steps(1);
		++steps;
	}
	EXPECT_GT(player->deathTimer, 0.0f) << "dead";
	EXPECT_NEAR(steps * TICK * 128.0f, 128.0f - 40.0f - 4.0f - 3.0f, 4.0f) << "where the bullet met the player's box";
	Steps(1);
	EXPECT_TRUE(Bullets().empty()) << "a bullet without bounces goes at its first touch";
}

// The two bullets fired left part at the wall: one bounces back across the room and goes at the far
// wall, the other goes at once. The one fired up meets nothing and goes after four seconds.
TEST_F(BulletsGL, BulletsBounceAsTheirStreamSaysAndGoAfterFourSeconds)
{
	StandAt(0, 200.0f, 150.0f);
	Build("WallTurrets.ndd");
	Steps(1);
	std::vector<NEntity*> fired = Bullets();
	ASSERT_EQ(fired.size(), 3u);
	EXPECT_EQ(BouncesOf(fired[0]), 1);
	EXPECT_EQ(BouncesOf(fired[1]), 0);
	EXPECT_LT(VelocityOf(fired[2]).y, -127.0f) << "up the screen";

	Steps(64);
	std::vector<NEntity*> flying = Bullets();
	ASSERT_EQ(flying.size(), 2u) << "one went at the wall";
	EXPECT_EQ(flying[0], fired[0]);
	EXPECT_GT(VelocityOf(flying[0]).x, 127.0f) << "bounced back";
	EXPECT_EQ(BouncesOf(flying[0]), 0) << "its bounce used";

	// Back across the room in under two seconds.
	Steps(2 * 64);
	EXPECT_EQ(Bullets().size(), 1u) << "the far wall ended the bouncing one; the one in the sky flies on";
	Steps(4 * 64 - 3 * 64 - 8);
	EXPECT_EQ(Bullets().size(), 1u) << "just under four seconds";
	Steps(8);
	EXPECT_TRUE(Bullets().empty()) << "four seconds after its shot";
}
} // namespace
