#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HalcEntity.h"
#include "HalcPowerups.h"
#include "NCollisionComponent.h"
#include "NDataComponent.h"
#include "NEntityFactory.h"
#include "NGameOctree.h"
#include "NImage.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "PlayerStepGL.h"
#include "SpeedrunComponent.h"
#include "TestFiles.h"
#include "TestValues.h"

// Hidden objects and pop-in blocks in the started game, built as a room builds its entities from
// the definitions of tests/halcyra/objects/definitions. Every block stands at (128, 100), 16 x 16
// (its underside at y = 108, its top at 92), above the floor of the player's step rooms, drawn
// from "block.bmp", one colour all over. The pop blocks count their pops in the player's variable
// "Pops". The game's "Coin.ndd" is replaced, from the per-user "Mods/" folder, by one with a box.

namespace
{
const NColor8 BLOCK(200, 40, 90, 255);
constexpr float BLOCK_TOP = 92.0f;
constexpr float PLAYER_HALF_HEIGHT = 8.0f;

class SecretsGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		WriteUserFile("Mods/", "Coin.ndd", ReadBytes(std::string(HALCYRA_TEST_OBJECT_DEFINITIONS) + "ShapedCoin.ndd"),
		              "Quintarra");
		PlayerStepGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		NImage block;
		block.init(16, 16, 3, 24);
		for (int y = 0; y < 16; ++y)
			for (int x = 0; x < 16; ++x)
				block.setPixel(x, y, BLOCK);
		ASSERT_TRUE(block.saveBMP(folder->Path("block.bmp").c_str()));
		StandAt(0, 40.0f, 150.0f);
		NLogicCore::CreateSetDataFromHandle(player->GetHandle(), NHashedString("Pops"), IntValue(0));
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		PlayerStepGL::TearDown();
	}

	// Built as the room builds its entities; null when the save forbids it.
	HalcEntity* Build(const char* definition)
	{
		HalcEntity* entity = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(definition), NHandle());
		if (entity)
		{
			halcyra->GamePostBuildEntity(entity, nullptr);
			halcyra->dynamicEntities.push(entity);
		}
		return entity;
	}

	bool Listed(unsigned int guid) const { return RoomInstance(guid) != nullptr; }

	// Whether the last frame drew the block's colour at its centre.
	bool Drawn()
	{
		const NColor8 c = TargetPicture(halcyra->cleanFrame).At(128, 100);
		return c.r == BLOCK.r && c.g == BLOCK.g && c.b == BLOCK.b;
	}

	int Pops()
	{
		GenericData pops;
		NLogicCore::GetDataFromHandle(player->GetHandle(), NHashedString("Pops"), pops);
		return pops.data.intValue;
	}

	// The player let go above the block's middle, until it stands again; where it stands.
	float DropOntoTheBlock()
	{
		player->spatialComp->currentState.position = NVec3(128.0f, 60.0f, 0.0f);
		player->spatialComp->currentState.velocity = NVec3();
		player->spatialComp->Init();
		Steps(2);
		for (int step = 0; step < 120 && !player->physicsComp->grounded; ++step)
			Steps(1);
		return Position().y;
	}

	// A held jump from the floor below the block. The step of the first pop (-1 without one) and
	// the player's vertical speed after it.
	struct Jump
	{
		int popStep = -1;
		float speedAfterPop = 0.0f;
	};
	Jump JumpUnderTheBlock()
	{
		player->spatialComp->currentState.position = NVec3(128.0f, 150.0f, 0.0f);
		player->spatialComp->currentState.velocity = NVec3();
		player->TryGround(4.0f, 24.0f);
		Steps(2);
		Jump jump;
		const int before = Pops();
		keys.PressKey(XK_space);
		for (int step = 0; step < 40; ++step)
		{
			Steps(1);
			if (jump.popStep < 0 && Pops() != before)
			{
				jump.popStep = step;
				jump.speedAfterPop = Velocity().y;
			}
		}
		keys.ReleaseKey(XK_space);
		for (int step = 0; step < 120 && !player->physicsComp->grounded; ++step)
			Steps(1);
		return jump;
	}
};

TEST_F(SecretsGL, AnUnpoppedBlockIsPassedFromAboveAndPopsOnceWhenStruckFromBelow)
{
	Build("PopBlock.ndd");
	Steps(1);
	EXPECT_FALSE(Drawn());
	EXPECT_NEAR(DropOntoTheBlock(), FLOOR_TOP - PLAYER_HALF_HEIGHT, 0.05f) << "fell through to the floor";
	EXPECT_EQ(Pops(), 0);

	const Jump jump = JumpUnderTheBlock();
	ASSERT_GE(jump.popStep, 0) << "the head met the underside";
	EXPECT_GE(jump.speedAfterPop, 0.0f) << "the hit that popped it was blocked";
	EXPECT_EQ(Pops(), 1) << "once, however often the sweep asked about that hit";
	EXPECT_TRUE(Drawn());

	EXPECT_NEAR(DropOntoTheBlock(), BLOCK_TOP - PLAYER_HALF_HEIGHT, 0.05f) << "solid from above now";
	EXPECT_EQ(Pops(), 1);
}

TEST_F(SecretsGL, APoppedBlockComesBackFromTheSaveShownAndSolid)
{
	Build("PopBlock.ndd");
	ASSERT_GE(JumpUnderTheBlock().popStep, 0);
	// Leaving the room stores it; the checkpoint writes the store to disk, read again here.
	halcyra->ClearDynamicEntities(false);
	player->CheckpointWith(player->GetHandle(), false);
	NSerialResource* store = NSerialResource::GetInstance();
	store->Clear();
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	store->LoadFromDisk(path.GetText());
	ASSERT_TRUE(store->HasSerialData(0x61)) << "the block is in the autosave";
	HalcEntity* loaded = Build("PopBlock.ndd");
	ASSERT_NE(loaded, nullptr);
	GenericData popped;
	ASSERT_TRUE(loaded->GetComponent<NDataComponent>()->GetValue(NHashedString("POPCOMPVIS"), popped));
	EXPECT_EQ(Describe(popped), "bool true");
	Steps(1);
	EXPECT_TRUE(Drawn()) << "shown in its first frame";
	EXPECT_NEAR(DropOntoTheBlock(), BLOCK_TOP - PLAYER_HALF_HEIGHT, 0.05f);
	EXPECT_EQ(Pops(), 1) << "the landing pops nothing";
}

TEST_F(SecretsGL, ABlockWithoutDataPopsAtEveryStrikeFromBelowAndStaysPassable)
{
	Build("ForgetfulPopBlock.ndd");
	for (int strike = 1; strike <= 2; ++strike)
	{
		const Jump jump = JumpUnderTheBlock();
		EXPECT_GE(jump.popStep, 0) << strike;
		EXPECT_GE(jump.speedAfterPop, 0.0f) << "blocked from below, strike " << strike;
		EXPECT_EQ(Pops(), strike) << "one pop a strike";
	}
	EXPECT_NEAR(DropOntoTheBlock(), FLOOR_TOP - PLAYER_HALF_HEIGHT, 0.05f) << "passed from above";
}

// The pop runs inside the player's swept move: three coins with boxes join the world's shape list
// and the block marks itself dead. The sanitizer watches the sweep and the steps after it.
TEST_F(SecretsGL, APopThatSpawnsCoinsAndDeletesItsBlockLeavesTheWorldSound)
{
	const unsigned int shapesBefore = NGameOctree::GetInstance()->collisions.count;
	NCollisionComponent* blockShapes = Build("CoinPopBlock.ndd")->GetComponent<NCollisionComponent>();
	const NCollisionInterface* blockShape = blockShapes->GetPrimitiveByName(NHashedString());
	ASSERT_GE(JumpUnderTheBlock().popStep, 0);
	EXPECT_EQ(Pops(), 1);
	EXPECT_FALSE(Listed(0x63)) << "deleted at the end of its step";
	int coins = 0;
	for (NEntity* entity : halcyra->dynamicEntities)
		coins += Cast<HalcEntity>(entity->GetHandle()) == nullptr ? 1 : 0;
	EXPECT_EQ(coins, 3) << "the spawned coins are plain entities";
	const NUtilVector<NCollisionInterface*>& shapes = NGameOctree::GetInstance()->collisions;
	EXPECT_EQ(shapes.count, shapesBefore + 3);
	for (const NCollisionInterface* shape : shapes)
		EXPECT_NE(shape, blockShape);
	Steps(30);
	EXPECT_EQ(Build("CoinPopBlock.ndd"), nullptr) << "dead for good";
}

// Without the mask: a secret stays, unseen and solid; a fully hidden one is deleted if it can be,
// at every build. With the mask every one stays and is drawn.
TEST_F(SecretsGL, TheMaskDecidesAtEachBuildWhatIsDrawnAndWhatStays)
{
	const struct
	{
		const char* definition;
		unsigned int guid;
		bool staysWithoutMask;
	} cases[] = {
	    {"Secret.ndd", 0x71, true},
	    {"FullySecret.ndd", 0x72, false},
	    {"UndeletableSecret.ndd", 0x73, true},
	    {"SecretBeforeItsSprite.ndd", 0x74, true},
	};
	for (bool mask : {false, true})
	{
		if (mask)
		{
			NLogicCore::Action(NString("powerup Player"), Build("Mask.ndd")->GetHandle(), NHandle());
			ASSERT_TRUE(player->HasPowerup(POWERUP_MASK_HIDDEN, true));
		}
		for (const auto& c : cases)
		{
			for (int build = 0; build < 2; ++build)
			{
				halcyra->ClearDynamicEntities(false);
				ASSERT_NE(Build(c.definition), nullptr) << c.definition << ": mode 1 is not saved";
				Steps(1);
				const bool stays = mask || c.staysWithoutMask;
				EXPECT_EQ(Listed(c.guid), stays) << c.definition << " mask " << mask << " build " << build;
				EXPECT_EQ(Drawn(), mask) << c.definition << " mask " << mask;
				if (stays)
				{
					EXPECT_NEAR(DropOntoTheBlock(), BLOCK_TOP - PLAYER_HALF_HEIGHT, 0.05f) << c.definition;
				}
			}
		}
	}
}

TEST_F(SecretsGL, TheMaskFoundInTheRoomShowsItsSecretsOnlyAtTheNextBuild)
{
	Build("Secret.ndd");
	Steps(1);
	player->SetHasPowerup(POWERUP_MASK_HIDDEN, true);
	Steps(1);
	EXPECT_FALSE(Drawn()) << "decided when it was built";
	halcyra->ClearDynamicEntities(false);
	Build("Secret.ndd");
	Steps(1);
	EXPECT_TRUE(Drawn());
}

TEST_F(SecretsGL, OnACourseItsEquipmentAnswersForTheMask)
{
	SpeedrunComponent* course = player->GetComponent<SpeedrunComponent>();
	const struct
	{
		bool owned;
		bool equipped;
	} cases[] = {{false, true}, {true, false}};
	for (const auto& c : cases)
	{
		player->SetHasPowerup(POWERUP_MASK_HIDDEN, c.owned);
		course->SetProps(true, false, NHashedString("Secrets"));
		course->ClearEquipment();
		if (c.equipped)
			course->GrantEquipment(NString("40001"));
		halcyra->ClearDynamicEntities(false);
		Build("FullySecret.ndd");
		Build("UndeletableSecret.ndd");
		Steps(1);
		EXPECT_EQ(Listed(0x72), c.equipped) << "owned " << c.owned;
		EXPECT_EQ(Drawn(), c.equipped) << "owned " << c.owned;
		course->SetProps(false, false, NHashedString());
	}
}
} // namespace
