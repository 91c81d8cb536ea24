#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignText.h"
#include "HalcPowerups.h"
#include "HalcyraGameFixture.h"
#include "ItemLocationTable.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NFont.h"
#include "NINIFile.h"
#include "NLocMgr.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "RandomizerRoll.h"

// The randomizer over the campaign "KRV" as the build packs it: the item locations its maps hold,
// the manifest that describes them and CAMPAIGN.md's table of what each way needs, the walk a
// player makes from no items, the roll for a thousand seeds, and a game quick-started with a seed.

namespace
{
const char* const MAPS[] = {"Overworld Map", "Ice World", "Town Interiors", "Frost Vaults"};
const char* const CAMPAIGN_NOTES = HALCYRA_SOURCE_DIR "/content/Halcyra/CAMPAIGN.md";
// The hut's mask is the hut's content; until it is placed its location is the one left out.
const std::set<std::string> PLACED_WITH_THE_HUT = {"7a20cde6"};

constexpr uint32_t ELIGIBLE = 0x10000000;
constexpr uint32_t SNORKEL_OR_RED_AURA = 0x04000000;

uint32_t Bits(const std::string& hex)
{
	return (uint32_t)std::stoul(hex, nullptr, 16);
}

struct Section
{
	uint32_t reqs = 0;
	std::string location;
	std::string minimap;
	bool stable = false;
};

struct Placed
{
	std::string map;
	int x = 0, y = 0;
};

// The key item a row names, and its bit; 0 for the other items.
uint32_t ItemBit(int row)
{
	return row < ItemLocationTable::KEY_ITEMS ? ItemLocationTable::ItemBit(row) : 0;
}

int RowOf(const MappedRandomOpportunity& item)
{
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
		if (ItemLocationTable::Location(row).File == item.File && ItemLocationTable::Location(row).ID == item.ID)
			return row;
	return -1;
}

// Whether the text is eight lower-case hexadecimal digits, as ids are written.
bool IsId(const std::string& text)
{
	return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string Trimmed(const std::string& text)
{
	const size_t first = text.find_first_not_of(' ');
	return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The cells of a markdown table row "| a | b |", trimmed; none for any other line.
std::vector<std::string> TableCells(const std::string& line)
{
	std::vector<std::string> cells;
	if (line.size() < 4 || line.compare(0, 2, "| ") != 0 || line.compare(line.size() - 2, 2, " |") != 0)
		return cells;
	for (size_t at = 1, bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
		cells.push_back(Trimmed(line.substr(at, bar - at)));
	return cells;
}

// A table's "map (x, y)": false unless the room's numbers close the cell.
bool ReadRoom(const std::string& cell, std::string& map, int& x, int& y)
{
	const size_t open = cell.rfind(" (");
	int used = -1;
	if (open == std::string::npos || std::sscanf(cell.c_str() + open, " (%d, %d)%n", &x, &y, &used) != 2 ||
	    open + (size_t)used != cell.size())
		return false;
	map = cell.substr(0, open);
	return !map.empty();
}

// A critical-path line "Assigned <item> to <id>[ "tier1"|"tier2"], <where>": its id and where.
bool ReadAssigned(const std::string& line, std::string& id, std::string& where)
{
	const std::string lead = "Assigned ";
	if (line.compare(0, lead.size(), lead) != 0)
		return false;
	for (size_t to = line.find(" to ", lead.size() + 1); to != std::string::npos; to = line.find(" to ", to + 1))
	{
		id = line.substr(to + 4, 8);
		if (!IsId(id))
			continue;
		std::string rest = line.substr(to + 12);
		if (rest.compare(0, 8, " \"tier1\"") == 0 || rest.compare(0, 8, " \"tier2\"") == 0)
			rest = rest.substr(8);
		if (rest.compare(0, 2, ", ") != 0)
			return false;
		where = rest.substr(2);
		return true;
	}
	return false;
}

// Whether the held bits open a way of these requirements: every bit but the eligibility mark, and
// the snorkel or the red aura for the alternative bit.
bool Opens(uint32_t reqs, uint32_t held)
{
	const uint32_t plain = reqs & ~(ELIGIBLE | SNORKEL_OR_RED_AURA);
	if ((plain & ~held) != 0)
		return false;
	return !(reqs & SNORKEL_OR_RED_AURA) || (held & (0x100 | 0x2));
}

class FrostVaultsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		halcyra->OnSelectedCampaign("KRV.vdd", false, true);
		ReadManifest();
		for (const char* map : MAPS)
		{
			halcyra->LoadMap(map);
			for (auto* column = halcyra->world.rooms.first(); column; column = column->next())
				for (auto* room = column->entry.value.first(); room; room = room->next())
					for (int32_t id : room->entry.value.entityIds)
						placed[Hex((uint32_t)id)].push_back({map, column->entry.key, room->entry.key});
		}
	}

	void ReadManifest()
	{
		char* text = nullptr;
		int length = 0;
		ASSERT_TRUE(NStreamMgr::GetInstance()->ReadContentsAllocChar("KRV_RndMnfst.txt", text, length,
		                                                           NStreamMgr::SOURCE_CONTENT, true));
		std::istringstream lines(std::string(text, length));
		delete[] text;
		std::string line, name;
		while (std::getline(lines, line))
		{
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (line.size() > 2 && line[0] == '[')
				name = line.substr(1, line.size() - 2);
			const size_t equals = line.find('=');
			if (name.empty() || equals == std::string::npos || line[0] == ';')
				continue;
			const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
			Section& section = manifest[name];
			if (key == "Reqs")
				section.reqs = Bits(value);
			else if (key == "Location")
				section.location = value;
			else if (key == "MinimapName")
				section.minimap = value;
			else if (key == "bStable")
				section.stable = value == "true";
		}
	}

	// The unrandomized placement: each row's item where the row lies.
	static std::map<int, int> Unrandomized()
	{
		std::map<int, int> placement;
		for (int row = 0; row < ItemLocationTable::ROWS; ++row)
			placement[row] = row;
		return placement;
	}

	// From no items, every location of the manifest the held bits open, again and again: the key
	// items found, in the order found.
	std::vector<int> Walk(const std::map<int, int>& placement) const
	{
		uint32_t held = 0;
		std::set<int> taken;
		std::vector<int> found;
		for (bool more = true; more;)
		{
			more = false;
			for (const auto& [location, item] : placement)
			{
				const auto section = manifest.find(ItemLocationTable::Digits(location));
				if (taken.count(location) || section == manifest.end() || !Opens(section->second.reqs, held))
					continue;
				taken.insert(location);
				if (ItemBit(item))
				{
					held |= ItemBit(item);
					found.push_back(item);
					more = true;
				}
			}
		}
		return found;
	}

	static std::map<int, int> Rows(const RandomizerRoll::PlacementMap& placements)
	{
		std::map<int, int> rows;
		for (auto* node = placements.first(); node; node = node->next())
		{
			const int location = RowOf(node->entry.key);
			if (location >= 0)
				rows[location] = RowOf(node->entry.value);
		}
		return rows;
	}

	// The minimap's title of a map's collection, as the game's string table has it.
	std::string Title(const std::string& minimap) const
	{
		const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd")).Root;
		std::string collection, key;
		for (const NDefFileNode& entry : root.GetChildByName(NHashedString("Minimaps")).Children)
			if (Key(entry, "Name") == minimap)
				collection = Key(entry, "CollID");
		for (const NDefFileNode& entry : root.GetChildByName(NHashedString("Collections")).Children)
			if (Key(entry, "ID") == collection)
				key = Key(entry, "LocKey");
		return NLocMgr::GetInstance()
		    ->GetString(NHashedString("HalcyraGame"), NHashedString("Collections"), NHashedString(key.c_str()))
		    .GetText();
	}

	Player* player = nullptr;
	std::map<std::string, Section> manifest;
	std::map<std::string, std::vector<Placed>> placed;
};

std::string MinimapOf(const std::string& map)
{
	return map == "Overworld Map" ? "Overworld" : map;
}
} // namespace

TEST_F(FrostVaultsGL, EverySectionIsOnePlacedLocationWithItsMarksRoomAndMinimap)
{
	EXPECT_EQ(manifest.size(), 33u);
	for (const auto& [digits, section] : manifest)
	{
		const auto where = placed.find(digits);
		if (where == placed.end() && PLACED_WITH_THE_HUT.count(digits))
			continue;
		ASSERT_NE(where, placed.end()) << digits << " has a section but stands in no room";
		ASSERT_EQ(where->second.size(), 1u) << digits;
		const Placed& at = where->second[0];
		NDefFile instance;
		instance.LoadCooked(("KRV_EntInst_" + digits + ".ndd").c_str());
		const NDefFileNode& mark = instance.Root.GetChildByName(NHashedString("Randomizer"));
		EXPECT_EQ(Bits(Key(mark, "Reqs")), section.reqs) << digits;
		EXPECT_EQ(Key(mark, "Stable") == "true", section.stable) << digits;
		EXPECT_NE(section.reqs & ELIGIBLE, 0u) << digits << " may receive a key item";
		const std::string room = "{X=" + std::to_string(at.x) + ",Y=" + std::to_string(at.y) + "}";
		EXPECT_NE(section.location.find(room), std::string::npos) << digits << ": " << section.location;
		EXPECT_EQ(section.minimap, MinimapOf(at.map)) << digits;
	}
	// Every table row that stands in a room has its section.
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const std::string digits = ItemLocationTable::Digits(row);
		if (!PLACED_WITH_THE_HUT.count(digits))
		{
			EXPECT_EQ(placed.count(digits), manifest.count(digits)) << digits;
		}
	}
}

// CAMPAIGN.md's table of item locations: "| digits | map (x, y) | what | needs |", the needs as
// item names joined by " + " ("nothing"; "snorkel or Red Aura" is the alternative bit).
TEST_F(FrostVaultsGL, EachWayNeedsExactlyTheItemsCampaignNotesName)
{
	std::map<std::string, uint32_t> bits = {{"nothing", 0}, {"snorkel or Red Aura", SNORKEL_OR_RED_AURA}};
	for (int row = 0; row < ItemLocationTable::KEY_ITEMS; ++row)
		bits[ItemLocationTable::ItemName(row)] = ItemLocationTable::ItemBit(row);
	std::ifstream notes(CAMPAIGN_NOTES);
	std::set<std::string> seen;
	for (std::string text; std::getline(notes, text);)
	{
		const std::vector<std::string> cells = TableCells(text);
		std::string map;
		int x = 0, y = 0;
		if (cells.size() != 4 || !IsId(cells[0]) || !manifest.count(cells[0]) || !ReadRoom(cells[1], map, x, y))
			continue;
		const std::string& digits = cells[0];
		seen.insert(digits);
		uint32_t needs = ELIGIBLE;
		std::stringstream names(cells[3]);
		for (std::string name; std::getline(names, name, '+');)
		{
			name = Trimmed(name);
			ASSERT_TRUE(bits.count(name)) << digits << ": '" << name << "'";
			needs |= bits[name];
		}
		EXPECT_EQ(Hex(manifest[digits].reqs), Hex(needs)) << digits;
		if (!placed.count(digits))
			continue;
		const Placed& at = placed[digits][0];
		EXPECT_EQ(at.map + " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")",
		          map + " (" + std::to_string(x) + ", " + std::to_string(y) + ")")
		    << digits;
	}
	EXPECT_EQ(seen.size(), manifest.size()) << "a location CAMPAIGN.md does not list";
}

TEST_F(FrostVaultsGL, EveryRowHasADefinitionThatGrantsItsItemAndOnlyPlacedOnesStandInRooms)
{
	int generated = 0;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const std::string digits = ItemLocationTable::Digits(row);
		if (PLACED_WITH_THE_HUT.count(digits) && !placed.count(digits))
			continue;
		NDefFile definition;
		definition.LoadCooked(("KRV_EntInst_" + digits + ".ndd").c_str());
		EXPECT_EQ(Key(definition.Root.GetChildByName(NHashedString("GUID")), "GUID"), digits);
		const NDefFileNode& mark = definition.Root.GetChildByName(NHashedString("Randomizer"));
		ASSERT_FALSE(mark.isDummy) << digits;
		const std::string id = ItemLocationTable::Key(row);
		bool granted = false;
		for (const NDefFileNode& opportunity : mark.GetAllChildrenByName(NHashedString("Opportunity")))
		{
			if (Key(opportunity, "ID") != id)
				continue;
			const NDefFileNode& grant = opportunity.GetChildByName(NHashedString("Grant"));
			EXPECT_EQ(Key(grant, "Definition"), "KRV_EntInst_" + digits);
			if (row < ItemLocationTable::KEY_ITEMS)
			{
				EXPECT_EQ(Key(grant, "Glyph"), ItemLocationTable::ItemName(row)) << digits;
			}
			// The function a stable location that receives the item runs.
			bool function = false;
			for (const NDefFileNode& child : definition.Root.GetChildByName(NHashedString("Script")).Children)
				function = function || Key(child, "Name") == Key(grant, "Function");
			EXPECT_TRUE(function) << digits << " has no function " << Key(grant, "Function");
			granted = true;
		}
		EXPECT_TRUE(granted) << digits << " has no opportunity '" << id << "'";
		generated += placed.count(digits) ? 0 : 1;
	}
	EXPECT_EQ(generated, 126);
	// The mirrors carry the shop's two slots and stand in a room only where the shop's slots do.
	NDefFile mirror;
	mirror.LoadCooked("KRV_EntInst_327eb074.ndd");
	EXPECT_EQ(mirror.Root.GetChildByName(NHashedString("Randomizer"))
	              .GetAllChildrenByName(NHashedString("Opportunity"))
	              .count,
	          2u);
}

TEST_F(FrostVaultsGL, TheUnrandomizedWalkCollectsEveryKeyItem)
{
	std::map<int, int> placement = Unrandomized();
	const std::vector<int> found = Walk(placement);
	EXPECT_EQ(found.size(), (size_t)ItemLocationTable::KEY_ITEMS);
	int nothing = 0, lastHeart = 0, bootsAndGloves = 0, alternative = 0;
	for (const auto& [digits, section] : manifest)
	{
		nothing += section.reqs == ELIGIBLE;
		lastHeart += (section.reqs & 0x10000) != 0;
		bootsAndGloves += (section.reqs & 0x30) == 0x30;
		alternative += (section.reqs & SNORKEL_OR_RED_AURA) != 0;
	}
	EXPECT_GE(nothing, 12);
	EXPECT_GE(lastHeart, 3);
	EXPECT_GE(bootsAndGloves, 3);
	EXPECT_GE(alternative, 1);
}

TEST_F(FrostVaultsGL, EverySeedRollsWithoutItsGuardOntoPlacedLocationsAndTheWalkFindsAll)
{
	std::vector<uint32_t> seeds;
	for (uint32_t seed = 0; seed < 1000; ++seed)
		seeds.push_back(seed);
	for (const char* text : {"abcd efgh", "ABCDEFGH", "ab cd ef gh", "FROST", "", "Halcyra 2026"})
		seeds.push_back(RandomizerComponent::SeedHashOf(text));
	for (uint32_t seed : seeds)
	{
		RandomizerRoll roll(seed);
		ASSERT_TRUE(roll.Run()) << "seed " << seed << ": no location left for " << roll.Unplaceable();
		ASSERT_EQ(roll.Placements().count, 166u) << seed;
		const std::map<int, int> rows = Rows(roll.Placements());
		for (const auto& [location, item] : rows)
			if (ItemBit(item))
			{
				EXPECT_TRUE(manifest.count(ItemLocationTable::Digits(location)))
				    << "seed " << seed << ": a key item at " << ItemLocationTable::Digits(location);
			}
		EXPECT_EQ(Walk(rows).size(), (size_t)ItemLocationTable::KEY_ITEMS) << "seed " << seed;
	}
}

TEST_F(FrostVaultsGL, EachCriticalPathLineNamesAPlacedLocationItsMinimapsTitleAndItsRoom)
{
	for (uint32_t seed : {0u, 1u, 77u, 999u, RandomizerComponent::SeedHashOf("abcd efgh")})
	{
		RandomizerRoll roll(seed);
		ASSERT_TRUE(roll.Run());
		std::istringstream lines(roll.CriticalPath().GetText());
		int count = 0;
		for (std::string line; std::getline(lines, line); ++count)
		{
			std::string digits, where;
			ASSERT_TRUE(ReadAssigned(line, digits, where)) << line;
			ASSERT_TRUE(manifest.count(digits)) << line;
			if (!placed.count(digits))
				continue;
			const Section& section = manifest[digits];
			const std::string room = section.location.substr(section.location.find('{'));
			EXPECT_EQ(where, Title(MinimapOf(placed[digits][0].map)) + " " + room) << line;
		}
		EXPECT_EQ(count, ItemLocationTable::KEY_ITEMS);
	}
}

namespace
{
// A game quick-started in a room of the vaults with a seed word, as a developer starts one.
class QuickStartedVaultsGL : public FrostVaultsGL
{
protected:
	void QuickStart(const char* x, const char* y, const char* column, const char* row, const char* seed)
	{
		// As the title screen does on opening: the campaign start of the fixture has filled the
		// definition cache, which only switching the randomizer off empties. A quick start
		// continues from the autosave, whose seed would win over the word, so each starts afresh.
		player->GetComponent<RandomizerComponent>()->Toggle(false, "");
		std::remove((QuintarraFolder() + "Saves/autosave.nsd").c_str());
		const char* words[] = {"QuickStart", "KRV.vdd", "Frost Vaults", x, y, column, row, seed};
		NUtilVector<char*> tokens;
		for (const char* word : words)
			tokens.push(const_cast<char*>(word));
		halcyra->runCommandLine(tokens, true);
		ASSERT_EQ(halcyra->world.loadedMap, NString("Frost Vaults"));
	}

	// The row of the item the running game's roll put at a location's row.
	int PlacedAt(const char* digits, const char* key = "") const
	{
		const auto* found = halcyra->randomization.Placements.find(
		    MappedRandomOpportunity(("KRV_EntInst_" + std::string(digits) + ".ndd").c_str(), key));
		return found ? RowOf(found->entry.value) : -1;
	}

	void Touch(uint32_t guid)
	{
		NEntity* entity = RoomInstance(guid);
		ASSERT_NE(entity, nullptr) << Hex(guid);
		const NVec3 at = entity->GetComponent<NSpatialComponent>()->currentState.position;
		player->spatialComp->DoSweptMove(NVec3(at.x, at.y - 24, 0), at);
	}

	int Counter(const char* name) const
	{
		GenericData value;
		return player->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value) ? value.data.intValue
		                                                                                     : 0;
	}
};

// What a row's item grants to the player's data: a powerup's value name or a counter.
std::string Granted(int row)
{
	static const std::map<int, std::string> powerups = {
	    {0, "Powerup_00010001"}, {1, "Powerup_00010002"}, {2, "Powerup_00020002"}, {3, "Powerup_00030001"},
	    {4, "Powerup_00060001"}, {5, "Powerup_00040001"}, {6, "Powerup_00050001"}, {7, "Powerup_00080001"},
	    {8, "Powerup_00060002"}, {9, "Powerup_00080002"}, {10, "Powerup_00070001"}};
	if (powerups.count(row))
		return powerups.at(row);
	return row < ItemLocationTable::KEY_ITEMS ? "bgcubes" : "smcubes";
}

// The name a row's item puts into the options of a shop that offers it.
std::string GlyphOf(int row)
{
	NDefFile definition;
	definition.LoadCooked(("KRV_EntInst_" + std::string(ItemLocationTable::Digits(row)) + ".ndd").c_str());
	for (const NDefFileNode& opportunity : definition.Root.GetChildByName(NHashedString("Randomizer"))
	                                           .GetAllChildrenByName(NHashedString("Opportunity")))
		if (Key(opportunity, "ID") == ItemLocationTable::Key(row))
			return Key(opportunity.GetChildByName(NHashedString("Grant")), "Glyph");
	return "";
}

std::string KeepersOption(const char* section, const char* key)
{
	return NLocMgr::GetInstance()
	    ->GetString(NHashedString("KRV_Strings"), NHashedString(section), NHashedString(key))
	    .GetText();
}

const struct KeepersSlot
{
	const char* key;
	const char* slot;
	const char* own;
} KEEPERS_SLOTS[] = {{"String0002", "tier1", "Skeleton Key"}, {"String0003", "tier2", "Underworld Ticket"}};
const char* const KEEPERS[] = {"NPC (Vault Shop)", "NPC (Vault Mirror)"};
} // namespace

TEST_F(QuickStartedVaultsGL, TheRedAurasLocationGrantsWhatTheRollPutThereIntoTheAutosave)
{
	QuickStart("0", "0", "10", "24", "FROST");
	ASSERT_TRUE(player->GetComponent<RandomizerComponent>()->Enabled);
	const int item = PlacedAt("286b357a");
	ASSERT_GE(item, 0);
	Touch(0x286b357a);
	const std::string granted = Granted(item);
	if (granted.rfind("Powerup_", 0) == 0)
	{
		EXPECT_TRUE(player->HasPowerup(std::stoul(granted.substr(8), nullptr, 16), true)) << granted;
		halcyra->ClearDynamicEntities(false);
		NSerialResource::GetInstance()->SaveToDisk((QuintarraFolder() + "Saves/autosave.nsd").c_str());
		NSerialResource::GetInstance()->LoadFromDisk((QuintarraFolder() + "Saves/autosave.nsd").c_str());
		bool saved = false;
		for (const NDefFileNode& datum : NSerialResource::GetInstance()
		                                     ->GetSerialData(Player::PLAYER_GUID)
		                                     .GetChildByName(NHashedString("Data"))
		                                     .GetAllChildrenByName(NHashedString("Datum")))
			saved = saved || (Key(datum, "Name") == granted && Key(datum, "Value") == "true");
		EXPECT_TRUE(saved) << granted << " in the autosave";
	}
	else
	{
		EXPECT_EQ(Counter(granted.c_str()), 1) << granted;
	}
	if (item != 0)
	{
		EXPECT_FALSE(player->HasPowerup(POWERUP_AURA_RED, true)) << "the red aura went elsewhere";
	}
}

TEST_F(QuickStartedVaultsGL, AGemLocationGrantsItsItemThroughTheGrantAndCountsByTheMapHelperRule)
{
	// Seeds until the hub's floor gem holds a key item and one until it holds another gem.
	for (const bool wantKey : {true, false})
	{
		std::string seed;
		for (int n = 0; n < 400 && seed.empty(); ++n)
		{
			const std::string text = "GEM" + std::to_string(n);
			RandomizerRoll roll(RandomizerComponent::SeedHashOf(text.c_str()));
			ASSERT_TRUE(roll.Run());
			const int item = Rows(roll.Placements())[RowOf(MappedRandomOpportunity("KRV_EntInst_7c170019.ndd", ""))];
			// An item whose definition is not built yet could not be granted anywhere.
			const bool built = !PLACED_WITH_THE_HUT.count(ItemLocationTable::Digits(item));
			if (built && (ItemBit(item) != 0) == wantKey && (wantKey || Granted(item) == "smcubes"))
				seed = text;
		}
		ASSERT_FALSE(seed.empty());
		QuickStart("0", "0", "10", "24", seed.c_str());
		const int item = PlacedAt("7c170019");
		// A stable gem counts its own gem and what its item's MapHelper counts; the unstable red aura's
		// location counts only what becomes of it.
		auto gems = [](int row) { return row >= ItemLocationTable::KEY_ITEMS ? 1 : 0; };
		int collected = 0, total = 0;
		player->GetComponent<MinimapComponent>()->CountGems(collected, total, 0, 0);
		EXPECT_EQ(total, 1 + gems(item) + 1 + gems(PlacedAt("5bc2270b")) + gems(PlacedAt("286b357a"))) << seed;
		const std::string granted = Granted(item);
		const int before = granted.rfind("Powerup_", 0) == 0 ? 0 : Counter(granted.c_str());
		Touch(0x7c170019);
		if (wantKey)
		{
			EXPECT_TRUE(granted.rfind("Powerup_", 0) == 0 ? player->HasPowerup(std::stoul(granted.substr(8), nullptr, 16), true)
			                                              : Counter(granted.c_str()) == before + 1)
			    << seed << " " << granted;
		}
		else
		{
			EXPECT_EQ(Counter("smcubes"), before + 1) << seed;
		}
	}
}

TEST_F(QuickStartedVaultsGL, TheKeepersOptionsNameThePlacedItemsGlyphs)
{
	QuickStart("3", "-1", "10", "8", "KEEPER");
	ASSERT_NE(RoomInstance(0x2d3cdf64), nullptr);
	for (const char* section : KEEPERS)
		for (const KeepersSlot& option : KEEPERS_SLOTS)
		{
			const int item = PlacedAt("2d3cdf64", option.slot);
			ASSERT_GE(item, 0);
			const std::string glyph = GlyphOf(item);
			const std::string text = KeepersOption(section, option.key);
			EXPECT_NE(text.find(glyph), std::string::npos) << section << " " << option.slot << ": " << text;
			if (glyph != option.own)
			{
				EXPECT_EQ(text.find(option.own), std::string::npos) << text;
			}
		}
}

// The dialog box shows an option on one line of its wrap width and cuts the rest: whichever item a
// roll puts in a slot, its option must fit that line whole.
TEST_F(FrostVaultsGL, EveryItemsNameFitsTheKeepersOptionsOnOneLine)
{
	NFont* font = halcyra->GetDefaultInGameFont();
	ASSERT_NE(font, nullptr);
	const float wrapWidth = 208.0f - 2.0f * (float)font->lineHeight;
	std::set<std::string> glyphs;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
		glyphs.insert(GlyphOf(row));
	ASSERT_TRUE(glyphs.count("Mask of the Veyrunians")) << "the longest name among them";
	for (const char* section : KEEPERS)
		for (const KeepersSlot& option : KEEPERS_SLOTS)
			for (const std::string& glyph : glyphs)
			{
				std::string text = KeepersOption(section, option.key);
				const size_t at = text.find(option.own);
				ASSERT_NE(at, std::string::npos) << section << " " << option.key << ": " << text;
				text.replace(at, std::strlen(option.own), glyph);
				float width = 0.0f, height = 0.0f;
				font->MeasureText(text.c_str(), (int)text.size(), width, height, 1.0f, 1.0f, 0.0f, 0.0f);
				EXPECT_LE(width, wrapWidth) << section << " " << option.key << ": " << text;
			}
}

TEST_F(QuickStartedVaultsGL, AGateOpensOnlyToAPlayerHoldingItsItem)
{
	QuickStart("4", "0", "28", "24", "");
	ASSERT_FALSE(player->GetComponent<RandomizerComponent>()->Enabled);
	Touch(0x95000010);
	ASSERT_NE(RoomInstance(0x95000010), nullptr) << "the mask's gate without the mask";
	player->SetHasPowerup(POWERUP_MASK_HIDDEN, true);
	Touch(0x95000010);
	halcyra->ClearDynamicEntities(false);
	EXPECT_EQ(Key(NSerialResource::GetInstance()->GetSerialData(0x95000010).GetChildByName(NHashedString("Delete")),
	              "Dead"),
	          "true");
}

// The crystal walls of rooms (1, 0) and (2, 0), cell by cell: solid until the aura of their colour.
TEST_F(QuickStartedVaultsGL, EachCrystalIsSolidUntilThePlayerHoldsItsAura)
{
	QuickStart("2", "0", "4", "24", "");
	const struct
	{
		int room, column;
		HalcPowerups aura;
	} crystals[] = {{1, 12, POWERUP_AURA_RED}, {1, 19, POWERUP_AURA_RED}, {2, 10, POWERUP_AURA_RED},
	                {2, 11, POWERUP_AURA_BLUE}, {2, 20, POWERUP_AURA_BLUE}, {2, 21, POWERUP_AURA_RED}};
	for (const auto& crystal : crystals)
	{
		for (const HalcPowerups aura : {POWERUP_AURA_RED, POWERUP_AURA_BLUE})
			player->SetHasPowerup(aura, false);
		EXPECT_EQ(halcyra->world.GetCellType(crystal.room, 0, crystal.column, 22), 1)
		    << crystal.room << ", " << crystal.column;
		const HalcPowerups other = crystal.aura == POWERUP_AURA_RED ? POWERUP_AURA_BLUE : POWERUP_AURA_RED;
		player->SetHasPowerup(other, true);
		EXPECT_EQ(halcyra->world.GetCellType(crystal.room, 0, crystal.column, 22), 1) << "the other aura";
		player->SetHasPowerup(crystal.aura, true);
		EXPECT_EQ(halcyra->world.GetCellType(crystal.room, 0, crystal.column, 22), 0)
		    << crystal.room << ", " << crystal.column;
	}
}
