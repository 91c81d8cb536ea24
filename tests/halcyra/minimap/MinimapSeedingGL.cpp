/*
 * Each test writes a map into a temporary content folder, seeds the minimap component from one or
 * more campaign nodes, and compares the resulting tables as text. The minimap definitions must be
 * in the cache before seeding, because they decide which collection a minimap's ids count towards;
 * the fixture installs them and two tests replace or clear them. Two tables matter most: ids per
 * collection, and ids per map file, column and row. The order of ids is part of what is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "DefinitionXml.h"
#include "HalcyraMapWriter.h"
#include "MinimapComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "PlayerMinimapFixture.h"
#include "TempFolder.h"
#include "TestFiles.h"

// The minimap's tables seeded from minimap definitions cooked from tests/halcyra/minimap/definitions
// (SeedMinimaps.ndd: the collections CaveGems, LakeGems, FieldGems of the minimaps Caves, Lake and
// Field; the minimap Loose without a collection) and from map files written by the game's map
// writer, in a started game.

namespace
{
// These are collection ids, not minimap names: regions and map nodes name Caves, Lake or Field,
// and the definitions lead from there to these keys.
const NHashedString CAVES("CaveGems");
const NHashedString LAKE("LakeGems");
const NHashedString FIELD("FieldGems");

// Right and bottom are exclusive, so a region at 1 with width 2 covers columns 1 and 2. The sums
// must fit an int32_t; a wider edge has to be set on the result afterwards.
ScrollRegion Region(int32_t x, int32_t y, int32_t w, int32_t h, const char* metadata)
{
	ScrollRegion region;
	region.left = x;
	region.top = y;
	region.right = x + w;
	region.bottom = y + h;
	region.metadata = metadata;
	return region;
}

void AddRoom(HalcyraWorld& map, int x, int y, std::initializer_list<int32_t> ids)
{
	HalcyraRoom& room = map.rooms[x][y];
	for (const int32_t id : ids)
		room.entityIds.push(id);
}

// The campaign's node of a map: its file and, when given, its minimap.
NDefFileNode MapNode(const std::string& src, const char* minimap)
{
	// A null minimap leaves the Metadata element empty. Both strings go into the XML unescaped, so
	// they must not hold quotes, ampersands or angle brackets.
	const std::string xml = "<Map Name=\"Some\" Src=\"" + src + "\"><Metadata>" +
	                        (minimap ? std::string("<Minimap Name=\"") + minimap + "\"/>" : "") +
	                        "</Metadata></Map>";
	return DefinitionXml(xml.c_str());
}

// Ids stay in stored order, separated by single spaces. An empty list gives an empty text, which
// differs from the "(none)" of a missing list.
std::string Ids(const NUtilVector<MinimapComponent::EntityInstance>& ids)
{
	std::string text;
	for (const MinimapComponent::EntityInstance id : ids)
		text += (text.empty() ? "" : " ") + std::to_string(id);
	return text;
}

// Declared ahead because WriteSample in the fixture calls it.
void FillSample(HalcyraWorld& map);

class MinimapSeedingGL : public PlayerMinimapFixture
{
protected:
	void SetUp() override
	{
		PlayerMinimapFixture::SetUp();
		folder.emplace();
		UseMinimapDefinitions("SeedMinimaps.ndd");
	}

	void TearDown() override
	{
		// The definition manager is shared by the whole process, so the test's definitions are
		// dropped here rather than left for the next test.
		NDefMgr::GetInstance()->Clear();
		folder.reset();
		HalcyraGameFixture::TearDown();
	}

	void Write(const HalcyraWorld& map, const char* name, HalcyraMapVersion version = HalcyraMapVersion())
	{
		// A failed assertion leaves only this helper, not the test that called it.
		ASSERT_TRUE(HalcyraMapWriter(version).Write(map, folder->Path(name).c_str()));
	}

	void WriteSample(const char* name, HalcyraMapVersion version = HalcyraMapVersion())
	{
		HalcyraWorld map;
		FillSample(map);
		Write(map, name, version);
	}

	// All maps go into a single call, since every call to SeedMinimap begins with emptied tables.
	void Seed(std::initializer_list<NDefFileNode> maps)
	{
		NUtilVector<NDefFileNode> nodes;
		for (const NDefFileNode& map : maps)
			nodes.push(map);
		minimap->SeedMinimap(nodes);
	}

	std::string Collection(NHashedString id) const
	{
		// Looked up with find, because indexing would create the missing entry and change the
		// counts that tests compare.
		const auto* found = minimap->collectionInstances.find(id);
		return found ? Ids(found->entry.value) : "(none)";
	}

	// The path must be spelled as in the node's Src, since that text is the outer key; a miss at
	// the map, the column or the row gives "(none)".
	std::string Room(const char* path, int x, int y) const
	{
		const auto* map = minimap->roomInstances.find(NHashedString(path));
		const auto* column = map ? map->entry.value.find(x) : nullptr;
		const auto* room = column ? column->entry.value.find(y) : nullptr;
		return room ? Ids(room->entry.value) : "(none)";
	}

	std::optional<ContentFolder> folder;
};

// Rooms (0, 0) {1, 2}, (1, 0) {3}, (2, 0) {4, 1}, (0, 1) {5}, (5, 5) {6} of a map whose own minimap
// is Field.
void FillSample(HalcyraWorld& map)
{
	AddRoom(map, 0, 0, {1, 2});
	AddRoom(map, 1, 0, {3});
	// Id 1 is also in room (0, 0), so a collection covering both rooms shows whether duplicates
	// are dropped.
	AddRoom(map, 2, 0, {4, 1});
	AddRoom(map, 0, 1, {5});
	AddRoom(map, 5, 5, {6});
	// The lower-case name must still reach the minimap Caves.
	map.scrollRegions.push(Region(0, 0, 3, 1, "<Minimap Name=\"caves\"/>"));
	map.scrollRegions.push(Region(1, 0, 2, 1, "<BGMusic Name=\"x\"/><Minimap Name=\"Lake\"/>"));
	// Room (0, 0) already lies in the first region, so this one must add nothing to Caves.
	map.scrollRegions.push(Region(0, 0, 1, 1, "<Minimap Name=\"Caves\"/>"));
	map.scrollRegions.push(Region(0, 1, 1, 1, "<Safe/>"));
	// A Minimap element without a Name counts as the map's own minimap, just as having no such
	// element does.
	map.scrollRegions.push(Region(2, 0, 1, 1, "<Minimap Build=\"true\"/>"));
}

TEST_F(MinimapSeedingGL, RegionsCountTowardsTheirOwnMinimapAndTheRestTowardsTheMaps)
{
	WriteSample("sample.map");
	Seed({MapNode("sample.map", "Field")});
	EXPECT_EQ(Collection(CAVES), "1 2 3 4") << "rows in order; an id twice, and a room twice, counted once";
	EXPECT_EQ(Collection(LAKE), "3 4 1") << "a room inside two regions joins both";
	// The unnamed regions come first: (0, 1) gives 5 and (2, 0) gives 4 and 1. Room (5, 5) lies in
	// no region and adds 6 last.
	EXPECT_EQ(Collection(FIELD), "5 4 1 6") << "regions without a name of their own, then the rooms outside";
	EXPECT_EQ(Room("sample.map", 2, 0), "4 1");
	EXPECT_EQ(Room("sample.map", 5, 5), "6");
	EXPECT_EQ(Room("sample.map", 1, 1), "(none)") << "no list for a room the file lacks";
	EXPECT_EQ(minimap->collectionTitleKeys[LAKE], NHashedString("LakeAgain")) << "a later ID overwrites";
	EXPECT_EQ(minimap->collectionTitleKeys.count, 3u) << "only entries with ID and LocKey, of the first list";
	EXPECT_EQ(minimap->minimapCollections.count, 3u) << "only entries with Name and CollID, of the first list";
}

TEST_F(MinimapSeedingGL, WithoutAMinimapNameNothingIsCounted)
{
	HalcyraWorld map;
	FillSample(map);
	// The sample's named regions would count towards their own minimaps, so one without a name
	// replaces them.
	map.scrollRegions.clear();
	map.scrollRegions.push(Region(0, 0, 2, 1, "<Safe/>"));
	Write(map, "plain.map");
	Seed({MapNode("plain.map", nullptr), MapNode("plain.map", "")});
	EXPECT_EQ(minimap->collectionInstances.count, 0u);
	EXPECT_EQ(Room("plain.map", 0, 0), "1 2") << "the rooms are known all the same";
}

TEST_F(MinimapSeedingGL, WithoutDefinitionsNamedMinimapsCountTowardsTheNullCollection)
{
	UseMinimapDefinitions(nullptr);
	WriteSample("sample.map");
	Seed({MapNode("sample.map", "Field")});
	EXPECT_EQ(minimap->collectionTitleKeys.count, 0u);
	EXPECT_EQ(minimap->collectionInstances.count, 1u);
	// The names no longer lead to different collections, so all ids share one list: 1 2 3 4 from
	// the top row, then 5 from the Safe region and 6 from outside.
	EXPECT_EQ(Collection(NHashedString()), "1 2 3 4 5 6");
	// And no minimap is selected.
	halcyra->minimapActive = true;
	player->SetBuildMinimap(true, NString("Caves"));
	EXPECT_FALSE(halcyra->minimapActive);
	EXPECT_EQ(minimap->currentMinimap, NHashedString());
}

// Metadata exists from version 3.1 on: before it, every region is the map's minimap.
TEST_F(MinimapSeedingGL, EveryVersionTheWorldReadsSeedsTheSameRooms)
{
	// Without metadata the first region already gives 1 2 3 4 to Field; with it, Caves and Lake
	// take their rooms away and Field keeps 5 4 1 6.
	const struct
	{
		uint8_t number;
		uint8_t revision;
		const char* field;
	} cases[] = {
	    {2, 0, "1 2 3 4 5 6"}, {2, 7, "1 2 3 4 5 6"}, {3, 0, "1 2 3 4 5 6"},
	    {3, 1, "5 4 1 6"},     {3, 2, "5 4 1 6"},     {3, 3, "5 4 1 6"},
	    {3, 4, "5 4 1 6"},
	};
	for (const auto& c : cases)
	{
		const std::string version = std::to_string(c.number) + "." + std::to_string(c.revision);
		SCOPED_TRACE(version);
		// A file name per version keeps the room lookups from being answered by an earlier
		// version's entry.
		const std::string name = "v" + version + ".map";
		WriteSample(name.c_str(), HalcyraMapVersion{c.number, c.revision});
		Seed({MapNode(name, "Field")});
		EXPECT_EQ(Room(name.c_str(), 0, 0), "1 2");
		EXPECT_EQ(Room(name.c_str(), 2, 0), "4 1");
		EXPECT_EQ(Collection(FIELD), c.field);
	}
}

TEST_F(MinimapSeedingGL, AMapThatCannotBeReadAddsNothingAndTheNextIsSeeded)
{
	WriteSample("sample.map");
	const std::string whole = ReadBytes(folder->Path("sample.map"));
	// Half of a valid file starts out readable and then ends early, so this also shows that no
	// rooms read before the failure are kept.
	folder->Write("cut.map", whole.substr(0, whole.size() / 2));
	// A file beside the content folder, which a name leading out of it would reach.
	TempFolder outer("halcyra-seeding");
	std::filesystem::create_directory(outer.File("inner"));
	const std::string inner = outer.File("inner/");
	WriteBytes(outer.File("outside.map"), whole);
	// With inner/ as a source folder, "../outside.map" would lead to a whole, readable map, so
	// only the refusal of such names can keep it out.
	NStreamMgr::GetInstance()->AddSourceFolder(inner.c_str());
	Seed({MapNode("cut.map", "Field"), MapNode("missing.map", "Field"), MapNode("../outside.map", "Field"),
	      MapNode(outer.File("outside.map"), "Field"), DefinitionXml("<Map Name=\"NoSrc\"/>"),
	      MapNode("sample.map", "Lake")});
	NStreamMgr::GetInstance()->RemoveSourceFolder(inner.c_str());
	EXPECT_EQ(Room("cut.map", 0, 0), "(none)");
	EXPECT_EQ(Room("../outside.map", 0, 0), "(none)") << "content names only";
	EXPECT_EQ(Collection(FIELD), "(none)");
	// The region named Lake gives 3 4 1, the Safe region 5 and the room outside 6. The nodes
	// before it all name Field, which therefore stays without a list.
	EXPECT_EQ(Collection(LAKE), "3 4 1 5 6") << "the last map seeds with its own minimap";
}

TEST_F(MinimapSeedingGL, RegionsTheWorldRefusesOrCannotReadCountAsTheMaps)
{
	HalcyraWorld map;
	AddRoom(map, 0, 0, {1});
	AddRoom(map, 1, 0, {2});
	AddRoom(map, 30000, 0, {3});
	map.scrollRegions.push(Region(0, 0, INT_MAX, INT_MAX, "<Minimap Name=\"Caves\"/>"));
	map.scrollRegions.push(Region(1, 0, 1, 1, "Minimap Name=\"Lake\" and no element"));
	// Five rooms wide from the last column but one: the file's right edge lies past any int.
	ScrollRegion edge = Region(INT_MAX - 1, 0, 1, 1, "<Minimap Name=\"Caves\"/>");
	// INT_MAX - 1 plus five wraps round to INT_MIN + 3. It is assigned directly because computing
	// it in Region would overflow a signed int.
	edge.right = INT_MIN + 3;
	map.scrollRegions.push(edge);
	Write(map, "huge.map");
	Seed({MapNode("huge.map", "Field")});
	EXPECT_EQ(Collection(CAVES), "(none)") << "a region of 2^62 rooms is dropped as the world drops it";
	// The region with unreadable metadata covers room (1, 0) and gives 2 first; rooms (0, 0) and
	// (30000, 0) follow as rooms outside.
	EXPECT_EQ(Collection(FIELD), "2 1 3") << "unreadable metadata counts as the map's minimap";
}

TEST_F(MinimapSeedingGL, SeedingStartsAfreshAndCachesEveryGemDefinition)
{
	halcyra->campaignPrefix = "GEM_";
	// The gem definitions are loaded while seeding runs, so their folder must be a source until
	// Seed returns.
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
	minimap->StoreLocation(player->GetHandle(), NVec2(1.0f, 2.0f));
	// This list and the stored location above stand for an earlier session's leftovers, which
	// seeding must remove.
	minimap->collectionInstances[NHashedString("Old")].push(9);
	WriteSample("sample.map");
	Seed({MapNode("sample.map", "Field")});
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
	EXPECT_EQ(minimap->storedLocations.count, 0u);
	EXPECT_EQ(Collection(NHashedString("Old")), "(none)");
	for (const char* name : {"GEM_EntInst_00000001.ndd", "GEM_EntInst_00000004.ndd", "GEM_EntInst_00000006.ndd"})
		EXPECT_TRUE(NDefMgr::GetInstance()->DefMap.exists(NHashedString(name))) << name;
}

TEST_F(MinimapSeedingGL, TheSampleCampaignCountsItsGemForIceWorld)
{
	// The fixture's definitions sit under the name "Minimaps.ndd" and would stand in for the
	// campaign's own.
	NDefMgr::GetInstance()->Clear();
	halcyra->OnSelectedCampaign("KRV.vdd", false, true);
	// Lists hold ids in decimal, so the hexadecimal id is searched for as 1546155971.
	EXPECT_NE(Collection(NHashedString("IceWorld")).find(std::to_string(0x5c2877c3)), std::string::npos);
	EXPECT_EQ(minimap->collectionTitleKeys[NHashedString("IceWorld")], NHashedString("IceWorld"));
	EXPECT_EQ(minimap->minimapCollections[NHashedString("Ice World")], NHashedString("IceWorld"));
	EXPECT_NE(Room("IceWorld.map", 0, 0).find(std::to_string(0x5c2877c3)), std::string::npos);
	EXPECT_EQ(Collection(NHashedString("Overworld")).find(std::to_string(0x5c2877c3)), std::string::npos);
}
} // namespace
