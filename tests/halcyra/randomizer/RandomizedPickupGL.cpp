#include <gtest/gtest.h>

#include "HalcPowerups.h"
#include "HalcyraGameFixture.h"
#include "NDefMgr.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "PowerupComponent.h"

// The campaign "KRV" started on the running game, with the red aura's pickup placed where the swimming
// suit lies in Ice World (1, 0). The campaign's own pickup, in the Frost Vaults, comes before the
// fixture definition of tests/halcyra/randomizer/definitions, which serves where the pack has none.

namespace
{
class RandomizedPickupGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS);
		halcyra->OnSelectedCampaign("KRV.vdd", false, true);
		// The campaign start has read its rooms' definitions; placed from now on, they are read again.
		NDefMgr::GetInstance()->Clear();
		halcyra->randomization.Placements.insert(MappedRandomOpportunity("KRV_EntInst_286b357a.ndd", ""),
		                                         MappedRandomOpportunity("KRV_EntInst_4d276775.ndd", ""));
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS);
		HalcyraGameFixture::TearDown();
	}

	Player* player = nullptr;
};
} // namespace

TEST_F(RandomizedPickupGL, ThePlacedItemArrivesWithItsLookAndGrantsItsPowerup)
{
	halcyra->EnterRoomWithEntities("Ice World", 1, 0);
	NEntity* pickup = RoomInstance(0x4d276775);
	ASSERT_NE(pickup, nullptr) << "the location keeps its identity";
	EXPECT_EQ(RoomInstance(0x286b357a), nullptr);
	const PowerupComponent* powerup = pickup->GetComponent<PowerupComponent>();
	ASSERT_NE(powerup, nullptr);
	EXPECT_EQ(powerup->powerup, POWERUP_AURA_RED);
	EXPECT_EQ(pickup->GetComponent<NSpriteComponent>()->GetTextureDimensions().y, 48.0f) << "the vaults' sheet";
	const NVec3 at = pickup->GetComponent<NSpatialComponent>()->currentState.position;
	EXPECT_EQ(at.y, 160.0f) << "where the suit lies";

	player->spatialComp->DoSweptMove(NVec3(at.x, at.y - 32, 0), at);
	EXPECT_TRUE(player->HasPowerup(POWERUP_AURA_RED, true));
	EXPECT_FALSE(player->HasPowerup(POWERUP_SUIT_SWIMMING, true));
}
