/*
 * Rolls the randomizer with fixed seeds and compares two results of each roll: the critical path,
 * a text with one line for each key item, and the Placements map. Small helpers first bring
 * locations, path lines and manifest sections to one common "place" string, so that plain maps and
 * sets can compare them. The path text is static and is replaced by the next roll, so a test that
 * rolls again copies it first. Property tests come first, then fixed expected placements for two
 * seeds, the wording of the lines, and rolls that must fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ItemLocationTable.h"
#include "LogCapture.h"
#include "Randomization.h"
#include "RandomizerWorld.h"

// The roll as a function of the seed over fixture manifests. Its properties are checked from the
// critical path and the placements alone, against the rules as the campaign's designers state them.

namespace
{
// The position in KEY_ITEMS matters as well as the fields: the tests derive an item's group from
// its index, so a new or moved entry shifts the bounds 8, 10 and 16 used below.
struct KeyItem
{
	const char* name;
	// Written in the form that Place() returns, because Placements names an item by the location
	// it comes from.
	const char* home;
	// The item's bit in a manifest's Reqs. A location with Reqs 10000030 needs 0x10 and 0x20, so
	// both the Boots and the Gloves.
	uint32_t bit;
};

// The key items and where they lie in the unrandomized game, in the order of their groups.
const KeyItem KEY_ITEMS[] = {
    {"Red Aura", "286b357a", 0x2},
    {"Blue Aura", "4cc0c613", 0x1},
    {"Springheel Boots", "5f7f9e53", 0x10},
    {"Spider Gloves", "6eb34d07", 0x20},
    {"Magic Snorkel", "4d276775", 0x100},
    {"Mask of the Veyrunians", "7a20cde6", 0x1000},
    {"Vostrel Badge", "553154a0", 0x2000},
    {"Veyrunians' Seal", "7a9c5ad0", 0x10000},
    {"Steelskin Catalyst", "7c258cc8", 0x200},
    {"Underworld Ticket", "2d3cdf64\"tier2", 0x20000},
    {"Skeleton Key", "2d3cdf64\"tier1", 0x100000},
    {"Heart Piece 1", "00603f10", 0x4},
    {"Heart Piece 2", "2caa9552", 0x8},
    {"Heart Piece 3", "00748e55", 0x40},
    {"Heart Piece 4", "00c6ebe0", 0x80},
    {"Heart Piece 5", "00b8c24a", 0x400},
    {"Heart Piece 6", "00eeb92c", 0x800},
};

// Returns a pointer into KEY_ITEMS, so a caller may subtract the array to get the item's index.
// The name must match exactly.
const KeyItem* Named(const std::string& name)
{
	for (const KeyItem& item : KEY_ITEMS)
		if (name == item.name)
			return &item;
	return nullptr;
}

// A location as digits and, for a shop slot, '"' and its key.
std::string Place(const MappedRandomOpportunity& location)
{
	std::string file = location.File.getString();
	// Skips the first 12 characters of the file name and takes the 8 digits after them. A name
	// shorter than 12 characters would make substr throw.
	std::string place = file.substr(12, 8);
	// A null ID and an empty one both mean a plain location. Slot tier1 of the shop becomes
	// 2d3cdf64"tier1, with no closing quote.
	if (location.ID.getString() && *location.ID.getString())
		place += std::string("\"") + location.ID.getString();
	return place;
}

// One parsed line of the critical path, filled by ParseLine.
struct PathLine
{
	std::string item;
	// Has the form of Place(), so it can be looked up directly in the maps from Placed() and
	// Reqs().
	std::string place;
	std::string where;
};

// Accepts lower-case hexadecimal digits only. The size check also turns away the shorter piece
// that substr returns near the end of a line.
bool IsPlaceDigits(const std::string& text)
{
	return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// "Assigned <item> to <digits>[ "<key>"], <where>"; false for a line of another form.
bool ParseLine(const std::string& text, PathLine& line)
{
	const std::string head = "Assigned ";
	if (text.compare(0, head.size(), head) != 0)
		return false;
	// An item's name could itself contain " to ", so the search goes on until eight digits follow.
	// In "Assigned Red Aura to 336b4e6d, ..." the match is at 17, the name is the 8 characters
	// from 9, and the digits start at 21.
	for (size_t to = text.find(" to ", head.size()); to != std::string::npos; to = text.find(" to ", to + 1))
	{
		const size_t digits = to + 4;
		if (!IsPlaceDigits(text.substr(digits, 8)))
			continue;
		line.item = text.substr(head.size(), to - head.size());
		line.place = text.substr(digits, 8);
		size_t rest = digits + 8;
		if (text.compare(rest, 2, " \"") == 0)
		{
			const size_t close = text.find('"', rest + 2);
			if (close == std::string::npos)
				return false;
			// Drops the space before the opening quote and the closing quote itself, which turns
			// 2d3cdf64 "tier1" into the 2d3cdf64"tier1 that Place() gives.
			line.place += "\"" + text.substr(rest + 2, close - rest - 2);
			rest = close + 1;
		}
		if (text.compare(rest, 2, ", ") != 0)
			return false;
		line.where = text.substr(rest + 2);
		return true;
	}
	return false;
}

// Splits the path at line feeds. An empty path or a trailing line feed yields an empty last line,
// which fails the expectation here.
std::vector<PathLine> Lines(const std::string& path)
{
	std::vector<PathLine> lines;
	size_t start = 0;
	while (true)
	{
		const size_t end = path.find('\n', start);
		const std::string text =
		    path.substr(start, end == std::string::npos ? std::string::npos : end - start);
		PathLine line;
		EXPECT_TRUE(ParseLine(text, line)) << text;
		// A line that did not parse is still added, so the number of entries stays the number of
		// lines in the text.
		lines.push_back(line);
		if (end == std::string::npos)
			return lines;
		start = end + 1;
	}
}

// Maps each location's place to the home place of the item it now holds. The ordered map lets
// whole rolls be compared with == and !=.
std::map<std::string, std::string> Placed(const Randomization& randomization)
{
	std::map<std::string, std::string> placed;
	for (auto* node = randomization.Placements.first(); node; node = node->next())
		placed[Place(node->entry.key)] = Place(node->entry.value);
	return placed;
}

// The manifest's Reqs by place, as the designers wrote them.
std::map<std::string, uint32_t> Reqs(const std::vector<ManifestSection>& sections)
{
	std::map<std::string, uint32_t> reqs;
	for (const ManifestSection& section : sections)
	{
		// Base 16 takes the masks with or without "0x". A text without any digits would make stoul
		// throw.
		uint32_t value = (uint32_t)std::stoul(section.reqs, nullptr, 16);
		// No break after a match: the shop's two slots share the digits 2d3cdf64, and both need
		// the section's value. If two sections have the same digits, the later value stays.
		for (int row = 0; row < ItemLocationTable::ROWS; ++row)
			if (section.digits == ItemLocationTable::Digits(row))
				reqs[Place(ItemLocationTable::Location(row))] = value;
	}
	return reqs;
}

// Whether the items collected so far reach a location of these Reqs, and may find a key item there:
// eligible and covered, or covered once the Snorkel or the Red Aura stands for the alternative bit.
bool Reachable(uint32_t reqs, uint32_t collected)
{
	// 0x10000000 marks a location as eligible and is not an item to collect, so it is taken out
	// before the comparison.
	const uint32_t needs = reqs & ~0x10000000u;
	if ((needs & ~collected) == 0)
		return (reqs & 0x10000000u) != 0;
	if (!(needs & 0x04000000u))
		return false;
	// This route does not ask for 0x10000000. Reqs 14000020 leave 0x20, so the Gloves with the
	// Snorkel (0x120) or with the Red Aura (0x22) will do, but the Gloves alone will not. For
	// 04000002 the Red Aura alone is enough.
	const uint32_t rest = needs & ~0x04000000u;
	return ((rest | 0x100u) & ~collected) == 0 || ((rest | 0x2u) & ~collected) == 0;
}

// GoogleTest builds a new fixture for each test, so a world never serves two tests, though one
// test may roll several times with the same object.
class RandomizerRollTest : public testing::Test
{
protected:
	// The manifest has to be in the content folder before the roll, which reads it from there.
	void Roll(uint32_t seed, const std::vector<ManifestSection>& manifest)
	{
		world.WriteManifest(manifest);
		randomization.RollRandomizer(seed);
	}

	// Declared before the randomization, so it is built first and destroyed last: the game object
	// and the managers still stand while the randomization is destroyed.
	RandomizerWorld world;
	Randomization randomization;
};

// Replays the path as a player would, line by line, with the bits of the items found so far in a
// mask.
TEST_F(RandomizerRollTest, EveryKeyItemIsReachableWithTheItemsBeforeItAndKeepsItsOwnRules)
{
	const std::vector<ManifestSection> manifest = RandomizerWorld::CampaignManifest();
	const std::map<std::string, uint32_t> reqs = Reqs(manifest);
	for (const uint32_t seed : {0u, 1u, 0x6789ee8u, 0xdeadbeefu, 12345u, 0xffffffffu})
	{
		Roll(seed, manifest);
		const std::string path = Randomization::CriticalPathString.GetText();
		ASSERT_FALSE(path.empty()) << seed;
		EXPECT_NE(path.back(), '\n') << seed;
		const std::vector<PathLine> lines = Lines(path);
		// Seventeen lines, each with a known name and none repeated, together mean that each key
		// item is placed exactly once.
		ASSERT_EQ(lines.size(), 17u) << seed;
		const std::map<std::string, std::string> placed = Placed(randomization);
		uint32_t collected = 0;
		std::set<std::string> seen;
		for (size_t k = 0; k < lines.size(); ++k)
		{
			const PathLine& line = lines[k];
			const KeyItem* item = Named(line.item);
			ASSERT_NE(item, nullptr) << line.item;
			EXPECT_TRUE(seen.insert(line.item).second) << line.item;
			// The path runs through groups of 8, 2, 6 and 1 items. The order inside a group is
			// free, but the groups may not mix: position 9 must hold the Catalyst or the Ticket,
			// whose indices are 8 and 9.
			const size_t group = k < 8 ? 0 : k < 10 ? 1 : k < 16 ? 2 : 3;
			const size_t home = item - KEY_ITEMS;
			EXPECT_EQ(group, home < 8    ? 0u
			                 : home < 10 ? 1u
			                 : home < 16 ? 2u
			                             : 3u)
			    << line.item << " at " << k;
			// Stops the test here for a place without a section, since at() below would throw.
			ASSERT_EQ(reqs.count(line.place), 1u) << line.place << " has no section";
			const uint32_t r = reqs.at(line.place);
			EXPECT_TRUE(Reachable(r, collected)) << line.item << " at " << line.place << " needs " << std::hex
			                                     << r << ", collected " << collected;
			const std::string name = line.item;
			// The last Heart Piece must lie behind the Veyrunians' Seal, bit 0x10000.
			if (name == "Heart Piece 6")
			{
				EXPECT_TRUE(r & 0x10000) << line.place;
			}
			// These two need a location that asks for both the Boots (0x10) and the Gloves (0x20).
			// One of the two bits is not enough.
			if (name == "Steelskin Catalyst" || name == "Underworld Ticket")
			{
				EXPECT_EQ(r & 0x30, 0x30u) << name << " at " << line.place;
			}
			if (name == "Springheel Boots" || name == "Spider Gloves")
			{
				EXPECT_EQ(line.place.find("tier2"), std::string::npos) << name;
			}
			// The path and the map have to tell the same story: the location named in the line
			// holds the item that the line names.
			EXPECT_EQ(placed.at(line.place), item->home) << line.place;
			// Added after the checks, so an item never counts towards reaching its own location.
			collected |= item->bit;
		}
	}
}

TEST_F(RandomizerRollTest, EveryLocationAndMirrorSlotGetsOneItemAndOtherItemsStayOffKeyLocations)
{
	Roll(77, RandomizerWorld::CampaignManifest());
	const std::map<std::string, std::string> placed = Placed(randomization);
	// 160 table locations and two slots at each of the three mirrors: 160 + 3 * 2 = 166.
	EXPECT_EQ(randomization.Placements.count, 166u);
	std::set<std::string> homes, keyHomes, keyPlaces;
	for (const KeyItem& item : KEY_ITEMS)
		keyHomes.insert(item.home);
	for (const PathLine& line : Lines(Randomization::CriticalPathString.GetText()))
		keyPlaces.insert(line.place);
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const std::string place = Place(ItemLocationTable::Location(row));
		ASSERT_EQ(placed.count(place), 1u) << place;
		homes.insert(placed.at(place));
		// Both counts are 0 or 1, so this holds in both directions: a location on the path holds a
		// key item, and a location off the path holds none.
		EXPECT_EQ(keyPlaces.count(place), keyHomes.count(placed.at(place)))
		    << place << " holds " << placed.at(place);
	}
	EXPECT_EQ(homes.size(), 160u) << "each item once";
	// The mirrors are not on the path. Each of their slots repeats what the same slot of 2d3cdf64
	// holds.
	for (const char* mirror : {"327eb074", "7aad9576", "5ad065e0"})
		for (const char* slot : {"tier1", "tier2"})
			EXPECT_EQ(placed.at(std::string(mirror) + "\"" + slot),
			          placed.at(std::string("2d3cdf64\"") + slot))
			    << mirror << " " << slot;
	EXPECT_EQ(Randomization::ItemCount, 0);
}

TEST_F(RandomizerRollTest, OneSeedGivesOnePlacementAndAnotherSeedAnother)
{
	const std::vector<ManifestSection> manifest = RandomizerWorld::CampaignManifest();
	Roll(2024, manifest);
	const std::map<std::string, std::string> first = Placed(randomization);
	const std::string path = Randomization::CriticalPathString.GetText();
	// Rolls again on the same object without clearing it by hand, so anything left over from the
	// first roll would show up as a difference.
	Roll(2024, manifest);
	EXPECT_EQ(Placed(randomization), first);
	EXPECT_EQ(Randomization::CriticalPathString.GetText(), path);
	Roll(2025, manifest);
	EXPECT_NE(Placed(randomization), first);
}

// Saves hold only the seed: a seed must give the placements it gave when the save was made, in
// every build. The expected path and placements were worked out apart from this code, by a separate
// model of the roll over the same manifest.
TEST_F(RandomizerRollTest, ASeedKeepsGivingThePlacementsItGaveBefore)
{
	Roll(0x6789ee8u, RandomizerWorld::CampaignManifest());
	// The lines can be checked against the manifest by hand. {X=6,Y=12} is row 12 * 8 + 6 = 102.
	// 102 % 5 = 2 picks the minimap Overworld, shown as "verdant Reach", and 102 % 17 = 0 picks
	// the mask 10000000, which needs no item and so suits the first line.
	EXPECT_EQ(
	    std::string(Randomization::CriticalPathString.GetText()),
	    "Assigned Red Aura to 336b4e6d, verdant Reach {X=6,Y=12}\n"
	    "Assigned Magic Snorkel to 4ca9c9e3, [string Halcyragame.collections.null not found] {X=7,Y=14}\n"
	    "Assigned Blue Aura to 33fde596, Frostmere Hollows {X=7,Y=6}\n"
	    "Assigned Veyrunians' Seal to 6ab9bc47, The Deep-woods {X=5,Y=2}\n"
	    "Assigned Mask of the Veyrunians to 5a799262, verdant Reach {X=5,Y=14}\n"
	    "Assigned Spider Gloves to 7a60564c, [string Halcyragame.collections.null not found] {X=0,Y=18}\n"
	    "Assigned Vostrel Badge to 7a387b1a, The Deep-woods {X=4,Y=9}\n"
	    "Assigned Springheel Boots to 007a3ddb, Frostmere Hollows {X=2,Y=11}\n"
	    "Assigned Underworld Ticket to 54fc4dc5, verdant Reach {X=2,Y=15}\n"
	    "Assigned Steelskin Catalyst to 5cabcdf3, [string Halcyragame.collections.null not found] {X=7,Y=2}\n"
	    "Assigned Heart Piece 3 to 33a25fc0, The Deep-woods {X=6,Y=5}\n"
	    "Assigned Skeleton Key to 008288ff, [string Halcyragame.collections.null not found] {X=7,Y=19}\n"
	    "Assigned Heart Piece 2 to 2ce6ce6c, verdant Reach {X=6,Y=17}\n"
	    "Assigned Heart Piece 4 to 7aa229f6, [string Halcyragame.collections.null not found] {X=2,Y=17}\n"
	    "Assigned Heart Piece 1 to 4d8c134e, [string Halcyragame.collections.null not found] {X=1,Y=6}\n"
	    "Assigned Heart Piece 5 to 4f1259ef, The Deep-woods {X=3,Y=16}\n"
	    "Assigned Heart Piece 6 to 553154a0, The Deep-woods {X=6,Y=0}");
	const std::map<std::string, std::string> placed = Placed(randomization);
	// Mixes ordinary items with the Skeleton Key, whose home 2d3cdf64"tier1 must turn up at
	// 008288ff as in the path above. The last two pairs show a mirror slot agreeing with the
	// shop's.
	const std::pair<const char*, const char*> expected[] = {
	    {"286b357a", "34655006"},        {"4b40e32e", "7aa229f6"},        {"008288ff", "2d3cdf64\"tier1"},
	    {"2d3cdf64\"tier1", "5cabcdf3"}, {"2d3cdf64\"tier2", "719ef890"}, {"5ad065e0\"tier2", "719ef890"},
	};
	for (const auto& [location, item] : expected)
		EXPECT_EQ(placed.at(location), item) << location;
}

// The same for a seed whose processing order takes the Ticket before the Catalyst, and whose
// batches for several items hold no accepted location at first.
TEST_F(RandomizerRollTest, ASeedThatPlacesTheTicketFirstKeepsItsPlacementsToo)
{
	Roll(2024, RandomizerWorld::CampaignManifest());
	const std::pair<const char*, const char*> path[] = {
	    {"Springheel Boots", "553afb66"},
	    {"Vostrel Badge", "716ffc63"},
	    {"Blue Aura", "4ca9c9e3"},
	    {"Red Aura", "5f99013a"},
	    {"Spider Gloves", "7aa229f6"},
	    {"Veyrunians' Seal", "007a3ddb"},
	    {"Mask of the Veyrunians", "008288ff"},
	    {"Magic Snorkel", "4f147128"},
	    {"Steelskin Catalyst", "5cabcdf3"},
	    {"Underworld Ticket", "6eb34d07"},
	    {"Heart Piece 2", "7a777f38"},
	    {"Heart Piece 5", "4f1259ef"},
	    {"Heart Piece 3", "22aeb00f"},
	    {"Skeleton Key", "0361a4c9"},
	    {"Heart Piece 4", "33090a5d"},
	    {"Heart Piece 1", "4fb145d9"},
	    {"Heart Piece 6", "059d5abb"},
	};
	const std::vector<PathLine> lines = Lines(Randomization::CriticalPathString.GetText());
	// Guards the indexing below, which runs over both lists with one counter.
	ASSERT_EQ(lines.size(), std::size(path));
	for (size_t k = 0; k < lines.size(); ++k)
	{
		EXPECT_EQ(lines[k].item, path[k].first) << k;
		EXPECT_EQ(lines[k].place, path[k].second) << k;
	}
	const std::map<std::string, std::string> placed = Placed(randomization);
	// 008288ff holds the Mask's home 7a20cde6, in line with the path, and the tier1 slot of a
	// mirror repeats the shop's 5b60c761.
	const std::pair<const char*, const char*> expected[] = {
	    {"4b40e32e", "553afb66"},        {"008288ff", "7a20cde6"},        {"2d3cdf64\"tier1", "5b60c761"},
	    {"2d3cdf64\"tier2", "0944f814"}, {"7aad9576\"tier1", "5b60c761"},
	};
	for (const auto& [location, item] : expected)
		EXPECT_EQ(placed.at(location), item) << location;
}

TEST_F(RandomizerRollTest, ARegionAndLocationMakeTheLinesPlaceText)
{
	// Every location may take a key item, so that each text below is used by some line.
	const struct
	{
		const char* location;
		const char* minimap;
		// The region title followed directly by the location's tail, which starts one character
		// before the first brace. "Pool{X=1}" gives "l{X=1}", hence "The Deep-woodsl{X=1}".
		// Without a brace the whole text follows after a space.
		const char* where;
	} cases[] = {
	    {"Ledge {X=3,Y=5}", "Ice World", "Frostmere Hollows {X=3,Y=5}"},
	    {"Pool{X=1}", "Caverns", "The Deep-woodsl{X=1}"},
	    {"{X=0,Y=0}", "Overworld", "verdant Reach{X=0,Y=0}"},
	    {"Behind the falls", "Ice World", "Frostmere Hollows Behind the falls"},
	    {"", "Ice World", "Frostmere Hollows"},
	    {"Nook {A}", "Lost", "[string Halcyragame.collections.null not found] {A}"},
	    {"Nook {B}", "Unlinked", "[string Halcyragame.collections.null not found] {B}"},
	    {"Nook {C}", "", "[string Halcyragame.collections.null not found] {C}"},
	};
	for (const auto& c : cases)
	{
		std::vector<ManifestSection> manifest;
		for (int row = 0; row < ItemLocationTable::ROWS; ++row)
		{
			// Three rows for the three items with demands of their own: the Catalyst and the
			// Ticket need 0x30, Heart Piece 6 needs 0x10000. The other rows need nothing.
			const char* reqs = row < 3 ? "10010030" : "10000000";
			manifest.push_back({ItemLocationTable::Digits(row), reqs, c.location, c.minimap});
		}
		Roll(5, manifest);
		for (const PathLine& line : Lines(Randomization::CriticalPathString.GetText()))
			EXPECT_EQ(line.where, c.where) << c.location << " in " << c.minimap;
	}
}

TEST_F(RandomizerRollTest, AShopSlotsLineNamesItsKeyInQuotes)
{
	// The shop alone lies behind the Seal, so the last Heart Piece goes to one of its slots.
	std::vector<ManifestSection> manifest;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const std::string digits = ItemLocationTable::Digits(row);
		// Ten rows behind the Boots and the Gloves give the Catalyst and the Ticket somewhere to
		// go besides the shop.
		const char* reqs = digits == "2d3cdf64"    ? "10010030"
		                   : row >= 20 && row < 30 ? "10000030"
		                                           : "10000000";
		manifest.push_back({digits, reqs, "Stall {S}", "Ice World"});
	}
	Roll(9, manifest);
	const std::string path = Randomization::CriticalPathString.GetText();
	const std::vector<PathLine> lines = Lines(path);
	ASSERT_EQ(lines.size(), 17u);
	EXPECT_EQ(lines[16].item, "Heart Piece 6");
	EXPECT_TRUE(lines[16].place == "2d3cdf64\"tier1" || lines[16].place == "2d3cdf64\"tier2") << path;
	// Looks at the raw text, because ParseLine has already dropped the space between the digits
	// and the quote.
	EXPECT_NE(path.find("Assigned Heart Piece 6 to 2d3cdf64 \"tier"), std::string::npos) << path;
	for (const PathLine& line : lines)
	{
		// A line has a quoted key exactly when its place is the shop. Other items may land there
		// too, so each line is checked.
		EXPECT_EQ(line.place.find('"') != std::string::npos, line.place.substr(0, 8) == "2d3cdf64")
		    << line.place;
		EXPECT_EQ(line.where, "Frostmere Hollows {S}");
	}
}

// A failed roll must leave neither a partial placement nor an old path, and its log must name the
// item that found no place.
TEST_F(RandomizerRollTest, ARollThatCannotPlaceAnItemEndsWithNothingPlacedAndNamesIt)
{
	std::vector<ManifestSection> noSeal, oneBootsAndGloves;
	for (const ManifestSection& section : RandomizerWorld::CampaignManifest())
	{
		const uint32_t reqs = (uint32_t)std::stoul(section.reqs, nullptr, 16);
		if (!(reqs & 0x10000))
			noSeal.push_back(section);
		if ((reqs & 0x30) != 0x30)
			oneBootsAndGloves.push_back(section);
	}
	// One location is left for two items that both need 0x30. Which of them goes without depends
	// on the order of the roll, so the case accepts either name.
	oneBootsAndGloves.push_back({"00eeb92c", "10010030", "Last", "Ice World"});
	const struct
	{
		const char* what;
		std::vector<ManifestSection> manifest;
		bool write;
		std::vector<std::string> items;
	} cases[] = {
	    {"no manifest", {}, false, {"Heart Piece 6"}},
	    {"no location behind the Seal", noSeal, true, {"Heart Piece 6"}},
	    {"one location behind the Boots and the Gloves",
	     oneBootsAndGloves,
	     true,
	     {"Steelskin Catalyst", "Underworld Ticket"}},
	};
	for (const auto& c : cases)
	{
		// Takes away the manifest of the case before. The result is ignored, as there may be none
		// yet.
		std::remove(world.content.Path("KRV_RndMnfst.txt").c_str());
		if (c.write)
			world.WriteManifest(c.manifest);
		LogCapture log;
		Randomization randomization;
		randomization.RollRandomizer(31);
		EXPECT_EQ(randomization.Placements.count, 0u) << c.what;
		// The path is static, so text from an earlier roll would still be here if the failing roll
		// did not empty it.
		EXPECT_EQ(std::string(Randomization::CriticalPathString.GetText()), "") << c.what;
		bool named = false;
		for (const std::string& item : c.items)
			named = named || log.Text().find("\"" + item + "\"") != std::string::npos;
		EXPECT_TRUE(named) << c.what << ": " << log.Text();
	}
}
} // namespace
