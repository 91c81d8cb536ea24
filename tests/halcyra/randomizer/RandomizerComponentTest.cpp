/*
 * Tests that a seed text alone decides a randomized game, through switching on, saving, loading
 * and switching off. Toggle hashes the text and rolls the placements into the game's
 * randomization; the tests compare these and the critical path with a separate roll of the same
 * hash. Save tests write one entity's state to disk and rebuild another with the same identifier
 * from it. Part of the randomizer's state is static, so a roll on any Randomization object also
 * changes what the others report.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DefinitionXml.h"
#include "HalcyraGame.h"
#include "NDefMgr.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NGUIDComponent.h"
#include "NLocMgr.h"
#include "NSerialResource.h"
#include "Randomization.h"
#include "RandomizerComponent.h"
#include "RandomizerWorld.h"

namespace
{
// Placements as comparable entries.
typedef std::vector<std::pair<std::string, std::string>> PlacementList;

// Keeps the map's own iteration order, so two lists are equal only if the placements match and
// also come out in the same order.
PlacementList Listed(const Randomization& randomization)
{
	PlacementList listed;
	for (auto* node = randomization.Placements.first(); node; node = node->next())
	{
		listed.push_back(
		    {std::string(node->entry.key.File.getString()) + "/" + node->entry.key.ID.getString(),
		     std::string(node->entry.value.File.getString()) + "/" + node->entry.value.ID.getString()});
	}
	return listed;
}

class Randomizer : public testing::Test
{
protected:
	void SetUp() override { world.WriteManifest(RandomizerWorld::CampaignManifest()); }

	// The save store is a singleton; left alone, it would carry the entity state saved by one test
	// into the next.
	void TearDown() override { delete NSerialResource::Instance; }

	// The placements and the path a roll of the seed gives by itself.
	static std::pair<PlacementList, std::string> RollOf(uint32_t seed)
	{
		// The placements belong to this object, but CriticalPathString is static, so the roll
		// replaces the game's path text as well. The returned strings are copies and survive later
		// rolls. To check the path a component rolled, take the expected value first and toggle
		// afterwards.
		Randomization alone;
		alone.RollRandomizer(seed);
		return {Listed(alone), Randomization::CriticalPathString.GetText()};
	}

	std::pair<PlacementList, std::string> Rolled() const
	{
		return {Listed(game.randomization), Randomization::CriticalPathString.GetText()};
	}

	// A player-like entity with an identifier, so that the save store keeps its state.
	static void Dress(NEntity& entity)
	{
		// The saving and the loading entity must have the same identifier, as the saved state is
		// looked up by it.
		entity.AddComponent<NGUIDComponent>()->SetGUID(0x80000001);
		entity.AddComponent<RandomizerComponent>();
	}

	// Writes the save file of a player entity switched on with the seed; a version, when given,
	// stands in the save for the one the component wrote.
	static void SaveSeed(const char* seed, const char* version, const NString& path)
	{
		NEntity saving;
		Dress(saving);
		saving.GetComponent<RandomizerComponent>()->Toggle(true, seed);
		NEntityFactory::SaveEntity(&saving);
		NDefFileNode saved = NSerialResource::GetInstance()->GetSerialData(0x80000001);
		for (NDefFileNode& node : saved.Children)
		{
			if (version && node.Name == NHashedString("Randomizer"))
				node.Pairs.insert(NString(version), NHashedString("AlgorithmVersion"));
		}
		// The node fetched above is a copy, so the changed version reaches the file only once it
		// is put back before SaveToDisk.
		NSerialResource::GetInstance()->SetSerialData(0x80000001, saved);
		ASSERT_TRUE(NSerialResource::GetInstance()->SaveToDisk(path.GetText()));
	}

	// A new player entity built as the game builds it once the save file is loaded.
	static const RandomizerComponent* Reload(NEntity& loaded, const NString& path)
	{
		// Emptied first, so that whatever the new entity gets back can only come from the file.
		// The returned component belongs to the caller's entity and must not outlive it.
		NSerialResource::GetInstance()->Clear();
		NSerialResource::GetInstance()->LoadFromDisk(path.GetText());
		Dress(loaded);
		NEntityFactory::PostBuildEntity(&loaded, NHashedString(), NHandle());
		return loaded.GetComponent<RandomizerComponent>();
	}

	// Starts from an empty node, so a Randomizer child is there only if the component wrote one.
	static NDefFileNode Saved(RandomizerComponent* randomizer)
	{
		NDefFileNode entity;
		randomizer->SaveToSerialData(entity);
		return entity;
	}

	RandomizerWorld world;
	HalcyraGame& game = world.game;
	NEntity player;
	// Needs player to be constructed already, so it must stay declared after it.
	RandomizerComponent* randomizer = player.AddComponent<RandomizerComponent>();
};

TEST_F(Randomizer, CaseAndSpacesDoNotChangeTheSeedButTheTextIsKeptAsTyped)
{
	const char* seeds[] = {"abcd efgh", "ABCDEFGH", "ab cd ef gh"};
	// Taken before the toggles, because this roll also overwrites the shared path text that Rolled
	// reads.
	const auto expected = RollOf(0x6789ee8u);
	ASSERT_EQ(expected.first.size(), 166u);
	for (const char* seed : seeds)
	{
		randomizer->Toggle(true, seed);
		EXPECT_TRUE(randomizer->Enabled);
		EXPECT_EQ(Rolled(), expected) << seed;
		EXPECT_EQ(randomizer->SeedHash, 0x6789ee8u) << seed;
		EXPECT_EQ(randomizer->SeedText, NString(seed));
		const NDefFileNode saved = Saved(randomizer).GetChildByName(NHashedString("Randomizer"));
		EXPECT_EQ(saved.GetKeyValue(NHashedString("RandomSeedString")), NString(seed));
		EXPECT_EQ(saved.GetKeyValue(NHashedString("AlgorithmVersion")), NString("15"));
	}
}

// The hash of "a" is 0x41, the code of "A": letters are raised to upper case before hashing. Bytes
// above 0x7f count as negative, which is why a text of three bytes already gives a value as large
// as 0xfff2214. Blanks are dropped but a tab is hashed, so a seed with a tab differs from the same
// seed without it.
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

// The text passed along with false is dropped: seed and hash are reset, and no Randomizer node is
// saved.
TEST_F(Randomizer, OffForgetsTheSeedAndSavesNothing)
{
	randomizer->Toggle(true, "seed");
	randomizer->Toggle(false, "ignored");
	EXPECT_FALSE(randomizer->Enabled);
	EXPECT_EQ(randomizer->SeedText, NString(""));
	EXPECT_EQ(randomizer->SeedHash, 0u);
	EXPECT_EQ(Saved(randomizer).Children.count, 0u);
}

// With one key missing, a new component stays off, clears the game's placements and keeps version
// 15 even if the node says 14. With both keys, it takes the saved version and rolls from the seed.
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
		// A randomized game before: an off save clears its placements, an on save rolls its own.
		randomizer->Toggle(true, "before");
		NEntity entity;
		RandomizerComponent* fresh = entity.AddComponent<RandomizerComponent>();
		fresh->ApplyDefinitionData(DefinitionXml(c.node));
		EXPECT_EQ(fresh->Enabled, c.enabled) << c.node;
		EXPECT_EQ(fresh->AlgorithmVersion, c.version) << c.node;
		EXPECT_EQ(fresh->SeedText, NString(c.enabled ? "Old Run" : "")) << c.node;
		if (c.enabled)
			EXPECT_EQ(Rolled(), RollOf(RandomizerComponent::SeedHashOf("Old Run"))) << c.node;
		else
			EXPECT_EQ(Rolled(), (std::pair<PlacementList, std::string>{})) << c.node;
	}

	// A component that is already on treats the same incomplete node differently: it keeps its
	// seed and its placements.
	randomizer->Toggle(true, "keep me");
	randomizer->ApplyDefinitionData(DefinitionXml("<Randomizer RandomSeedString='other'/>"));
	EXPECT_TRUE(randomizer->Enabled) << "a node without both keys leaves an enabled component on";
	EXPECT_EQ(randomizer->SeedText, NString("keep me"));
	EXPECT_EQ(randomizer->SeedHash, RandomizerComponent::SeedHashOf("keep me"));
	EXPECT_EQ(Rolled(), RollOf(RandomizerComponent::SeedHashOf("keep me")));
	randomizer->ResetAlgorithmVersion();
	EXPECT_EQ(randomizer->AlgorithmVersion, 15);
}

TEST_F(Randomizer, ComesBackFromTheSaveFileAsTyped)
{
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	SaveSeed("Ab Cd", nullptr, path);
	NEntity loaded;
	const RandomizerComponent* restored = Reload(loaded, path);
	EXPECT_TRUE(restored->Enabled);
	EXPECT_EQ(restored->SeedText, NString("Ab Cd"));
	EXPECT_EQ(restored->SeedHash, RandomizerComponent::SeedHashOf("abcd"));
	EXPECT_EQ(Rolled(), RollOf(RandomizerComponent::SeedHashOf("abcd"))) << "rolled again from the seed";
}

// An empty text is a valid seed, not a way to switch off: it hashes to 0 and still gives the full
// 166 placements.
TEST_F(Randomizer, AnEmptySeedRollsWithZero)
{
	randomizer->Toggle(true, "");
	EXPECT_EQ(randomizer->SeedHash, 0u);
	EXPECT_EQ(Rolled(), RollOf(0));
	EXPECT_EQ(game.randomization.Placements.count, 166u);
}

TEST_F(Randomizer, SwitchingOffForgetsPlacementsCountsCachedDefinitionsAndAlterations)
{
	world.content.Write("KRV_Strings.txt", "[Shop]\nOffer=A {Boots} for you\n");
	NLocMgr::Instance->AddStringFile("KRV_Strings.txt");
	NLocMgr::Instance->SetDefaultPath("", false);
	const NHashedString file("KRV_Strings"), section("Shop"), key("Offer");
	// From here on, each thing that switching off must clear is first given content: an altered
	// string, a cached definition, counted items and nonzero totals. Otherwise the checks for
	// empty and zero below would pass even if nothing were cleared.
	randomizer->Toggle(true, "seed");
	ASSERT_TRUE(NLocMgr::Instance->AlterString(file, section, key, "{Boots}", "{Gloves}"));
	NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd"));
	Randomization::CountedItems.insert(MappedRandomOpportunity("KRV_EntInst_00000001.ndd", "tier1"));
	Randomization::KnownGlobals.insert(NHashedString("tier1"));
	Randomization::TotalGrants = Randomization::TotalReqs = Randomization::TotalValidated = 2;
	ASSERT_NE(Randomization::CriticalPathString.GetText()[0], 0);

	randomizer->Toggle(false, "");
	EXPECT_EQ(game.randomization.Placements.count, 0u);
	EXPECT_EQ(std::string(Randomization::CriticalPathString.GetText()), "");
	EXPECT_EQ(Randomization::CountedItems.count, 0u);
	EXPECT_EQ(Randomization::KnownGlobals.count, 0u);
	EXPECT_EQ(Randomization::ItemCount + Randomization::TotalGrants + Randomization::TotalReqs +
	              Randomization::TotalValidated,
	          0);
	EXPECT_EQ(NDefMgr::GetInstance()->DefMap.count, 0u);
	EXPECT_EQ(std::string(NLocMgr::Instance->GetString(file, section, key).GetText()), "A {Boots} for you");
}

// The saved version 14 is kept on the component but does not affect the roll, which equals one
// made without any version. The second load must replace the placements of the first, not add to
// them, or the lists would differ.
TEST_F(Randomizer, ASaveAppliedTwiceRollsTwiceAlikeAndAnOlderVersionRollsTheCurrentWay)
{
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	SaveSeed("Twice", "14", path);
	const auto expected = RollOf(RandomizerComponent::SeedHashOf("Twice"));
	for (int load = 0; load < 2; ++load)
	{
		NEntity loaded;
		EXPECT_EQ(Reload(loaded, path)->AlgorithmVersion, 14) << load;
		EXPECT_EQ(Rolled(), expected) << load;
	}
}
} // namespace
