/*
 * Reads two gem counts and a collection title through the player's data component, whose callbacks
 * compute them from minimap state instead of returning stored variables. SetUp ties minimap Castle
 * to collection CastleGems and its five instances; the tests then change save data, live entities
 * or the string table and read again. Definitions, strings and saved entities sit in singletons
 * shared by the whole process, so TearDown has to drop them before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ContentFolder.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NDefMgr.h"
#include "NGUIDComponent.h"
#include "NLocMgr.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "PlayerWorld.h"
#include "TestValues.h"

// The values the player's data hooks compute from the current minimap's gem collection: gems
// from cooked instance definitions, taken ones from the save store, titles from a string table.

namespace
{
const NHashedString COLLECTED("smcubes_loc_coll");
const NHashedString TOTAL("smcubes_loc_total");
const NHashedString TITLE("loc_title");

NDefFileNode Node(const char* name, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
	NDefFileNode node;
	node.Name = NHashedString(name);
	// insert takes the value before the key, the reverse of the pairs the callers write.
	for (const auto& [key, value] : pairs)
		node.Pairs.insert(NString(value), NHashedString(key));
	return node;
}

class PlayerDataHooks : public PlayerWorld
{
protected:
	void SetUp() override
	{
		PlayerWorld::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		// Cleared once the folder is added, so a definition cached by an earlier test cannot
		// answer in place of this folder's.
		NDefMgr::GetInstance()->Clear();
		game.campaignPrefix = "GEM_";
		player->PostApplySerialData();
		minimap = player->GetComponent<MinimapComponent>();
		// The tables as seeding leaves them.
		minimap->minimapCollections[NHashedString("Castle")] = NHashedString("CastleGems");
		for (MinimapComponent::EntityInstance instance : {1u, 2u, 3u, 4u, 5u})
			minimap->collectionInstances[NHashedString("CastleGems")].push(instance);
		minimap->currentMinimap = NHashedString("Castle");
	}

	void TearDown() override
	{
		delete NLocMgr::Instance;
		delete NSerialResource::Instance;
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		NDefMgr::GetInstance()->Clear();
		PlayerWorld::TearDown();
	}

	// A failed read is reported without stopping the test, and the caller then compares a default
	// GenericData; a fatal ASSERT cannot be used in a function that returns a value.
	GenericData Read(NHashedString name)
	{
		GenericData value;
		EXPECT_TRUE(Data().GetValue(name, value)) << name.getString();
		return value;
	}

	void UseStrings(const std::string& text)
	{
		strings.Write("HalcyraGame.txt", text);
		NLocMgr* loc = NLocMgr::GetInstance();
		loc->AddStringFile("HalcyraGame.txt");
		loc->SetDefaultPath("", false);
	}

	MinimapComponent* minimap = nullptr;
	ContentFolder strings;
};
} // namespace

TEST_F(PlayerDataHooks, TheCollectionCountsGemsByTheirHelpersAndWhatTheSaveAndTheLiveEntitySay)
{
	// 1 counts one gem, 2 three, 4 two ("GEM" in any case); 3 is a sign post and 5 has no definition.
	EXPECT_EQ(Read(TOTAL), IntValue(6));
	EXPECT_EQ(Read(COLLECTED), IntValue(0));

	NSerialResource* saves = NSerialResource::GetInstance();
	NDefFileNode deleted = Node("Entity", {});
	deleted.Children.push(Node("Delete", {{"Dead", "TRUE"}}));
	saves->SetSerialData(2, deleted);
	NDefFileNode invalidated = Node("Entity", {});
	NDefFileNode data = Node("Data", {});
	// Gem 2's Dead mark gives its full 3. Gem 4 counts only two, so its saved 5 is cut to 2, and
	// the sum is 5.
	data.Children.push(Node("Datum", {{"Name", "MapHelperInvalidated"}, {"Type", "int"}, {"Value", "5"}}));
	invalidated.Children.push(data);
	saves->SetSerialData(4, invalidated);
	EXPECT_EQ(Read(COLLECTED), IntValue(3 + 2)) << "a dead gem counts whole, a saved count at most the gem's";
	EXPECT_EQ(Read(TOTAL), IntValue(6));

	// A live gem's own variable has the last word, and is not held to the gem's count.
	NEntity first, fourth;
	for (auto [entity, id, value] :
	     {std::tuple{&first, 1u, BoolValue(true)}, std::tuple{&fourth, 4u, IntValue(7)}})
	{
		entity->AddComponent<NGUIDComponent>()->SetGUID(id);
		NDataComponent* live = entity->AddComponent<NDataComponent>();
		live->variables[NHashedString("MapHelperInvalidated")] = value;
		game.dynamicEntities.push(entity);
	}
	// Gem 1 gives 1 for true, gem 2 still has 3 from the save, and gem 4's live 7 replaces its
	// capped 2: 11 collected, above the total of 6.
	EXPECT_EQ(Read(COLLECTED), IntValue(1 + 3 + 7));
	// The entities are locals of this test, so the game's list must let go of them before they are
	// destroyed.
	game.dynamicEntities.clear();

	Store("smcubes_loc_total", IntValue(99));
	EXPECT_EQ(Read(TOTAL), IntValue(6)) << "a stored value of the name is never seen";
	minimap->currentMinimap = NHashedString("Nowhere");
	EXPECT_EQ(Read(TOTAL), IntValue(0)) << "a minimap without a collection counts 0 of 0";
	EXPECT_EQ(Read(COLLECTED), IntValue(0));
}

TEST_F(PlayerDataHooks, TheTitleIsCentredInTwentyFourCharactersCountedNotAsBytes)
{
	UseStrings("[Collections]\nTen=Ten chars!\nEleven=Eleven char\nThirty=Thirty characters of a title.\n"
	           "Accents=Cr\xC3\xAAte\n");
	struct Case
	{
		const char* key;
		int spaces;
		const char* title;
	};
	// The padding is (24 - length) / 2, rounded down: 10 characters leave 14 / 2 = 7 spaces, 11
	// leave 13 / 2 = 6. The third title's 29 characters exceed 24 and get none.
	const Case cases[] = {
	    {"Ten", 7, "Ten chars!"},
	    {"Eleven", 6, "Eleven char"},
	    {"Thirty", 0, "Thirty characters of a title."},
	    {"Accents", 9, "Cr\xC3\xAAte"},
	};
	for (const Case& c : cases)
	{
		minimap->collectionTitleKeys[NHashedString("CastleGems")] = NHashedString(c.key);
		const GenericData title = Read(TITLE);
		ASSERT_EQ(title.type, GenericData::String) << c.key;
		EXPECT_EQ(std::string(title.data.stringValue.GetText()), std::string(c.spaces, ' ') + c.title)
		    << c.key;
	}
}

TEST_F(PlayerDataHooks, WritesAreStoredAndWithoutASpeedrunComponentTheNamesAreAbsent)
{
	const NHashedString smcubes("smcubes");
	Data().CreateMappedValue(smcubes);
	EXPECT_TRUE(Data().SetValue(smcubes, IntValue(4)));
	// Looked up in variables directly, so the get callback cannot supply the answer.
	EXPECT_EQ(Data().variables[smcubes], IntValue(4)) << "the set hook takes no write";
	EXPECT_TRUE(Data().IncValue(smcubes, IntValue(2)));
	EXPECT_TRUE(Data().DecValue(smcubes, IntValue(1)));
	EXPECT_EQ(Data().variables[smcubes], IntValue(5));

	NEntity bare;
	NDataComponent* data = bare.AddComponent<NDataComponent>();
	bare.AddComponent<MinimapComponent>()->currentMinimap = NHashedString("Castle");
	// No Player sets this entity up, so the callbacks are wired by hand, with the entity's handle
	// as their context.
	data->callbackContext = bare.GetHandle();
	data->getCallback = Player::HACK_GetData;
	data->hasCallback = Player::HACK_HasData;
	GenericData value;
	// Absent means the call itself returns false, unlike a minimap without a collection, which
	// reads as a valid 0.
	EXPECT_FALSE(data->GetValue(TOTAL, value));
	EXPECT_FALSE(data->GetValue(TITLE, value));
	EXPECT_FALSE(data->HasValue(COLLECTED));
}
