#include <gtest/gtest.h>

#include <string>

#include "DefinitionXml.h"
#include "HalcyraGame.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NGUIDComponent.h"
#include "NSerialResource.h"
#include "RandomizerComponent.h"

namespace
{
class Randomizer : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }

	void TearDown() override
	{
		NCore::Instance = nullptr;
		delete NSerialResource::Instance;
	}

	// A player-like entity with an identifier, so that the save store keeps its state.
	static void Dress(NEntity& entity)
	{
		entity.AddComponent<NGUIDComponent>()->SetGUID(0x80000001);
		entity.AddComponent<RandomizerComponent>();
	}

	static NDefFileNode Saved(RandomizerComponent* randomizer)
	{
		NDefFileNode entity;
		randomizer->SaveToSerialData(entity);
		return entity;
	}

	HalcyraGame game;
	NEntity player;
	RandomizerComponent* randomizer = player.AddComponent<RandomizerComponent>();
};

TEST_F(Randomizer, CaseAndSpacesDoNotChangeTheSeedButTheTextIsKeptAsTyped)
{
	const char* seeds[] = {"abcd efgh", "ABCDEFGH", "ab cd ef gh"};
	for (const char* seed : seeds)
	{
		randomizer->Toggle(true, seed);
		EXPECT_TRUE(randomizer->Enabled);
		EXPECT_EQ(randomizer->SeedHash, 0x6789ee8u) << seed;
		EXPECT_EQ(randomizer->SeedText, NString(seed));
		const NDefFileNode saved = Saved(randomizer).GetChildByName(NHashedString("Randomizer"));
		EXPECT_EQ(saved.GetKeyValue(NHashedString("RandomSeedString")), NString(seed));
		EXPECT_EQ(saved.GetKeyValue(NHashedString("AlgorithmVersion")), NString("15"));
	}
}

TEST_F(Randomizer, TheSeedHashTakesBytesAsSignedAndLeavesTabs)
{
	const struct
	{
		const char* seed;
		uint32_t hash;
	} cases[] = {
	    {"", 0},
	    {"a", 0x41},
	    {"\xc3\xa9t", 0xfff2214},
	    {"abcdefghijklmnop", 0x68009e0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(RandomizerComponent::SeedHashOf(c.seed), c.hash) << c.seed;
	EXPECT_NE(RandomizerComponent::SeedHashOf("ab\tcd"), RandomizerComponent::SeedHashOf("abcd"));
}

TEST_F(Randomizer, OffForgetsTheSeedAndSavesNothing)
{
	randomizer->Toggle(true, "seed");
	randomizer->Toggle(false, "ignored");
	EXPECT_FALSE(randomizer->Enabled);
	EXPECT_EQ(randomizer->SeedText, NString(""));
	EXPECT_EQ(randomizer->SeedHash, 0u);
	EXPECT_EQ(Saved(randomizer).Children.count, 0u);
}

TEST_F(Randomizer, ASavedNodeNeedsBothKeysToSwitchTheModeOn)
{
	const struct
	{
		const char* node;
		bool enabled;
		int version;
	} cases[] = {
	    {"<Randomizer RandomSeedString='only'/>", false, 15},
	    {"<Randomizer AlgorithmVersion='14'/>", false, 15},
	    {"<Randomizer/>", false, 15},
	    {"<Randomizer RandomSeedString='Old Run' AlgorithmVersion='14'/>", true, 14},
	};
	for (const auto& c : cases)
	{
		NEntity entity;
		RandomizerComponent* fresh = entity.AddComponent<RandomizerComponent>();
		fresh->ApplyDefinitionData(DefinitionXml(c.node));
		EXPECT_EQ(fresh->Enabled, c.enabled) << c.node;
		EXPECT_EQ(fresh->AlgorithmVersion, c.version) << c.node;
		EXPECT_EQ(fresh->SeedText, NString(c.enabled ? "Old Run" : "")) << c.node;
	}

	randomizer->Toggle(true, "keep me");
	randomizer->ApplyDefinitionData(DefinitionXml("<Randomizer RandomSeedString='other'/>"));
	EXPECT_TRUE(randomizer->Enabled) << "a node without both keys leaves an enabled component on";
	EXPECT_EQ(randomizer->SeedText, NString("keep me"));
	EXPECT_EQ(randomizer->SeedHash, RandomizerComponent::SeedHashOf("keep me"));
	randomizer->ResetAlgorithmVersion();
	EXPECT_EQ(randomizer->AlgorithmVersion, 15);
}

TEST_F(Randomizer, ComesBackFromTheSaveFileAsTyped)
{
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	{
		NEntity saving;
		Dress(saving);
		saving.GetComponent<RandomizerComponent>()->Toggle(true, "Ab Cd");
		NEntityFactory::SaveEntity(&saving);
		ASSERT_TRUE(NSerialResource::GetInstance()->SaveToDisk(path.GetText()));
	}
	NSerialResource::GetInstance()->Clear();
	NSerialResource::GetInstance()->LoadFromDisk(path.GetText());

	NEntity loaded;
	Dress(loaded);
	NEntityFactory::PostBuildEntity(&loaded, NHashedString(), NHandle());
	const RandomizerComponent* restored = loaded.GetComponent<RandomizerComponent>();
	EXPECT_TRUE(restored->Enabled);
	EXPECT_EQ(restored->SeedText, NString("Ab Cd"));
	EXPECT_EQ(restored->SeedHash, RandomizerComponent::SeedHashOf("abcd"));
	EXPECT_EQ(game.randomization.Placements.count, 0u) << "nothing is placed yet";
}
} // namespace
