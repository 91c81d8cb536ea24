#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "HalcEntity.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntityFactory.h"
#include "NFacingComponent.h"
#include "NLogicCore.h"
#include "NMaterial.h"
#include "NPCComponent.h"
#include "NPCMaterial.h"
#include "NPCMaterialInst.h"
#include "NRenderGroup.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"
#include "NSprite.h"
#include "NStreamMgr.h"
#include "PlayerStepGL.h"

// Non-player characters in the started game, built from tests/halcyra/objects/definitions: the
// villager (GUID 51) stands at (112, 148), its feet on the floor of the player's step rooms, and is
// drawn with the game's own character sheet and palette.

namespace
{
constexpr float VILLAGER_X = 112.0f;
constexpr float VILLAGER_Y = 148.0f;

// The villager's palette row: its generator's second draw.
int VillagerRow()
{
	NMersenne draws(0x51);
	draws.GetRand(8, 0);
	return draws.GetRand(8, 0);
}

class NPCComponentGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		PlayerStepGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
	}

	void TearDown() override
	{
		if (NStreamMgr::Instance)
			NStreamMgr::Instance->RemoveSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		PlayerStepGL::TearDown();
	}

	template <typename T = HalcEntity> T* Villager(const char* definition = "Villager.ndd")
	{
		T* villager = NEntityFactory::BuildEntity<T>(NHashedString(definition), NHandle());
		halcyra->GamePostBuildEntity(villager, nullptr);
		if constexpr (std::is_same_v<T, HalcEntity>)
			halcyra->dynamicEntities.push(villager);
		return villager;
	}

	void Press(KeySym key)
	{
		keys.PressKey(key);
		Steps(1);
		keys.ReleaseKey(key);
		Steps(1);
	}

	// The villager's 16 x 24 pixels in the clean frame, top row first.
	std::vector<NColor8> Drawn()
	{
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		std::vector<NColor8> block;
		for (int y = 0; y < 24; ++y)
			for (int x = 0; x < 16; ++x)
				block.push_back(frame.At((int)VILLAGER_X - 8 + x, (int)VILLAGER_Y - 12 + y));
		return block;
	}

	// The sheet's frame at (left, top) as the villager's palette row draws it; magenta, which is
	// never drawn, stays magenta.
	static std::vector<NColor8> Expected(const NImage& sheet, int left, int top, int row, bool mirrored)
	{
		std::vector<NColor8> block;
		for (int y = 0; y < 24; ++y)
			for (int x = 0; x < 16; ++x)
			{
				const NColor8 texel = sheet.getPixel(left + (mirrored ? 15 - x : x), top + y);
				int swap = -1;
				if (texel.r == 255 && texel.g == 0 && texel.b == 0)
					swap = 0;
				else if (texel.r == 0 && texel.g == 255 && texel.b == 0)
					swap = 1;
				else if (texel.r == 0 && texel.g == 0 && texel.b == 255)
					swap = 2;
				block.push_back(swap < 0 ? texel : NPCComponent::Palettes.getPixel(swap, row));
			}
		return block;
	}

	// Where the drawn block differs from the expected one, magenta texels aside.
	static int Differences(const std::vector<NColor8>& drawn, const std::vector<NColor8>& expected)
	{
		int differences = 0;
		for (size_t i = 0; i < drawn.size(); ++i)
		{
			const NColor8 e = expected[i];
			if (e.r == 255 && e.g == 0 && e.b == 255)
				continue;
			const NColor8 d = drawn[i];
			if (d.r != e.r || d.g != e.g || d.b != e.b)
				++differences;
		}
		return differences;
	}
};

// The player, at the villager's left facing right, interacts with E; then at its right, facing
// left. Each time the villager turns to the player and is drawn in its variant, in its colours.
TEST_F(NPCComponentGL, SpokenToFromEitherSideItTurnsToTheSpeakerInItsOwnColours)
{
	// In reach (20 units ahead), and with its sprite clear of the villager's.
	StandAt(0, 88.0f, 150.0f);
	Villager();
	NPCComponent* npc = halcyra->dynamicEntities[0]->GetComponent<NPCComponent>();
	ASSERT_NE(npc, nullptr);
	ASSERT_EQ(npc->materialInst->GetTemplate(), NPCComponent::MatTemplate);
	ASSERT_EQ(NPCComponent::Palettes.height, 8) << "NPC_Palettes.bmp";
	NImage sheet;
	ASSERT_TRUE(sheet.loadBMP("npcsheet.bmp"));
	const int variant = NMersenne(0x51).GetRand(8, 0);
	const int row = VillagerRow();

	Press(XK_e);
	EXPECT_EQ(npc->facing.x, -1.0f) << "spoken to from its left";
	std::vector<NColor8> drawn = Drawn();
	EXPECT_EQ(Differences(drawn, Expected(sheet, 0, 24 * variant, row, false)), 0) << "the left half, variant "
	                                                                              << variant << ", row " << row;
	EXPECT_GT(Differences(drawn, Expected(sheet, 0, 24 * variant, (row + 1) % 8, false)), 10)
	    << "another row's colours differ";

	player->spatialComp->currentState.position.x = 137.0f;
	player->spatialComp->Init();
	Press(XK_Left);
	ASSERT_EQ(player->GetComponent<NFacingComponent>()->facing, (int)NFacingComponent::FACING_LEFT);
	Press(XK_e);
	EXPECT_EQ(npc->facing.x, 1.0f) << "spoken to from its right";
	drawn = Drawn();
	EXPECT_EQ(Differences(drawn, Expected(sheet, 64, 24 * variant, row, false)), 0) << "the right half";
	EXPECT_EQ(Differences(drawn, Expected(sheet, 0, 24 * variant, row, true)), 0) << "the left half turned";
}

// A villager with a dialog strolls, and talks when spoken to: E opens its line on the player, and it
// turns to the player and keeps looking at it while the line shows, though it was walking the
// other way; once the talk is over it looks where it walks again.
TEST_F(NPCComponentGL, ACharacterWithADialogTalksAndLooksAtThePlayerWhileItsLineShows)
{
	StandAt(0, 40.0f, 150.0f);
	HalcEntity* villager = Villager("TalkingVillager.ndd");
	NPCComponent* npc = villager->GetComponent<NPCComponent>();
	const NDialogProviderComponent* talker = villager->GetComponent<NDialogProviderComponent>();
	ASSERT_NE(talker, nullptr);
	Steps(1);
	NSpatialComponent* spatial = villager->GetComponent<NSpatialComponent>();
	const float walking = spatial->currentState.velocity.x > 0.0f ? 1.0f : -1.0f;
	ASSERT_NE(spatial->currentState.velocity.x, 0.0f) << "a character with a dialog strolls";
	ASSERT_EQ(npc->facing.x, walking);

	// The player behind it, facing it.
	const float side = -walking;
	Press(side > 0.0f ? XK_Left : XK_Right);
	player->spatialComp->currentState.position.x = spatial->currentState.position.x + side * 22.0f;
	player->spatialComp->Init();
	Press(XK_e);
	const NDialogConsumerComponent* consumer = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_TRUE(consumer->IsDialogOpen()) << "E reached its OnFrobbed";
	EXPECT_EQ(static_cast<NRTTIBase*>(consumer->provider), talker);
	EXPECT_EQ(consumer->text, NString("FINE WEATHER."));
	EXPECT_EQ(npc->facing.x, side) << "it turned to the player";
	Steps(30);
	EXPECT_EQ(npc->facing.x, side) << "and keeps looking at it while its line shows";
	NVec2 animated;
	NPCComponent::GetFacing(villager, animated);
	EXPECT_EQ(animated.x, side) << "as its animation draws it";

	Press(XK_Escape);
	EXPECT_FALSE(consumer->IsDialogOpen());
	Steps(2);
	EXPECT_EQ(npc->facing.x, walking) << "it looks where it walks again";
}

TEST_F(NPCComponentGL, TheEffectReceivesTheInstancesColoursAndStereoValues)
{
	StandAt(0, 100.0f, 150.0f);
	NPCComponent unset;
	ASSERT_NE(NPCComponent::MatTemplate, nullptr);
	NTechnique* technique = NPCComponent::MatTemplate->defaultTechnique;
	ASSERT_NE(technique, nullptr) << "npc.fxo has NPCTech";
	EXPECT_EQ(UniformValues(technique, *unset.materialInst, EPS_MATINST, "GreenColor", 4),
	          (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}))
	    << "black before Init";
	EXPECT_EQ(UniformValues(technique, *unset.materialInst, EPS_MATINST, "AnaglyphColor", 4),
	          (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));

	NPCComponent* npc = Villager()->GetComponent<NPCComponent>();
	const NColor32f blue(NPCComponent::Palettes.getPixel(2, VillagerRow()));
	EXPECT_EQ(UniformValues(technique, *npc->materialInst, EPS_MATINST, "BlueColor", 4),
	          (std::vector<float>{blue.r, blue.g, blue.b, 1.0f}));
	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 2.0f;
	halcyra->eyeDistanceOffset = 0.5f;
	EXPECT_EQ(UniformValues(technique, *npc->materialInst, EPS_MATINST, "AnaglyphDistance", 1),
	          std::vector<float>{1.0f});
	EXPECT_EQ(UniformValues(technique, *npc->materialInst, EPS_MATINST, "AnaglyphDistanceOffset", 1),
	          std::vector<float>{0.5f});
	halcyra->Anaglyph3D = false;
	EXPECT_EQ(UniformValues(technique, *NPCComponent::MatTemplate, EPS_MATERIAL, "MaskColor", 4),
	          (std::vector<float>{1.0f, 0.0f, 1.0f, 1.0f}))
	    << "the template answers as the sprite material does";
}

TEST_F(NPCComponentGL, TheSharedMaterialGoesWithTheLastCharacterAndComesBackWithTheNext)
{
	StandAt(0, 100.0f, 150.0f);
	Villager();
	Villager();
	EXPECT_EQ(NPCComponent::RefCt, 2);
	EXPECT_EQ(EffectUses("NPC Shader"), 1);
	halcyra->ClearDynamicEntities(false);
	EXPECT_EQ(NPCComponent::RefCt, 0);
	EXPECT_EQ(NPCComponent::MatTemplate, nullptr);
	EXPECT_EQ(EffectUses("NPC Shader"), 0);
	EXPECT_EQ(NPCComponent::Palettes.height, 8) << "the image stays";

	NPCComponent::Palettes.init(1, 1, 3, 24);
	Villager();
	EXPECT_NE(NPCComponent::MatTemplate, nullptr);
	EXPECT_EQ(NPCComponent::Palettes.height, 8) << "loaded again";
	Steps(2);
}

// The sprite belongs to the renderable component; a plain entity ends its components in the order
// of their names, and a respawn ends them all and builds them again. Nothing drawn may keep a
// deleted character's instance (the sanitizer sees a draw that does).
TEST_F(NPCComponentGL, NoSpriteDrawsWithTheInstanceOfACharacterThatWent)
{
	StandAt(0, 100.0f, 150.0f);
	NEntity* plain = Villager<NEntity>();
	const void* gone = plain->GetComponent<NPCComponent>()->materialInst;
	NSprite* sprite = plain->GetComponent<NSpriteComponent>()->sprite;
	ASSERT_EQ(sprite->material, gone);
	// Kept apart from the entity, as a register that outlives the sprite component would keep it.
	plain->GetComponent<NRenderableComponent>()->renderables.clear();
	plain->GetComponent<NSpriteComponent>()->sprite = nullptr;
	sprite->SetDeferredSPI(nullptr);
	delete plain;
	EXPECT_EQ(sprite->material, halcyra->GetSpriteRenderableMaterial()) << "given back its own material";
	Steps(2);
	delete sprite;

	HalcEntity* respawned = Villager();
	NLogicCore::Action(NString("respawn Self"), respawned->GetHandle(), NHandle());
	Steps(2);
	ASSERT_NE(respawned->GetComponent<NPCComponent>(), nullptr);
	EXPECT_EQ(respawned->GetComponent<NSpriteComponent>()->sprite->material,
	          respawned->GetComponent<NPCComponent>()->materialInst)
	    << "the new character dressed its new sprite";
	// The allocator may give the new character's instance the gone one's address.
	const void* live = respawned->GetComponent<NPCComponent>()->materialInst;
	for (NRenderGroup* group : NRenderer::Instance->renderGroups)
		for (NRenderableInterface* member : group->renderables)
			if (member->material != live)
			{
				EXPECT_NE((const void*)member->material, gone) << group->name.getString();
			}
}

TEST_F(NPCComponentGL, TheLastCharacterGoingAfterTheRendererReleasesNothing)
{
	StandAt(0, 100.0f, 150.0f);
	auto late = std::make_unique<NEntity>();
	late->AddComponent<NPCComponent>();
	ASSERT_NE(NPCComponent::MatTemplate, nullptr);
	halcyra->deinit();
	delete halcyra;
	game = halcyra = nullptr;
	NCore::Instance = nullptr;
	ASSERT_EQ(NRenderer::Instance, nullptr);
	late.reset();
	EXPECT_EQ(NPCComponent::MatTemplate, nullptr);
	EXPECT_EQ(NRenderer::Instance, nullptr) << "no renderer made to give the effect back to";
}
} // namespace
