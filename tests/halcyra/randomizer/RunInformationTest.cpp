/*
 * Checks the information text of a randomized run from its parts up: the formatted lines, the
 * title casing of a map's name, the choice between a collection's title and the map's own name,
 * and the empty result without a player. Formatting and casing need no game, while the last two
 * tests set up a RandomizerWorld.
 */
#include <gtest/gtest.h>

#include <string>

#include "MinimapComponent.h"
#include "RandomizerWorld.h"
#include "RunInformation.h"

// The randomized run's information line: the seed is shown as typed, whatever it holds, and the
// map's name title-cased from its collection's title or its own name.

TEST(RunInformation, TheSeedIsAValueOfTheLineNeverItsFormat)
{
	const struct
	{
		// "%n%s%x" would be taken for conversions if the seed ever became part of the format, so
		// it must come out unchanged.
		const char* seed;
		// Shown as eight hexadecimal digits with leading zeros: 7 becomes 00000007.
		uint32_t hash;
		int x, y;
		const char* line;
	} cases[] = {
	    {"bcd fgh", 0x0badf00d, 1, 0, "Seed: \"bcd fgh\" (0badf00d)\nVersion: 15\nMap: Field {X=1,Y=0}"},
	    {"%n%s%x", 0x00000007, -3, 70000, "Seed: \"%n%s%x\" (00000007)\nVersion: 15\nMap: Field {X=-3,Y=70000}"},
	    {"", 0xffffffff, -2147483647 - 1, 2147483647,
	     "Seed: \"\" (ffffffff)\nVersion: 15\nMap: Field {X=-2147483648,Y=2147483647}"},
	};
	for (const auto& c : cases)
	{
		RunInformation::Values values;
		values.seedLabel = "Seed";
		values.seedText = c.seed;
		values.seedHash = c.hash;
		values.versionLabel = "Version";
		values.algorithmVersion = 15;
		values.mapLabel = "Map";
		values.mapName = "Field";
		values.roomX = c.x;
		values.roomY = c.y;
		EXPECT_EQ(std::string(RunInformation::Format(values).GetText()), c.line) << c.seed;
	}
}

TEST(RunInformation, CapitalsStayOnlyAtTheStartAndAfterBlanks)
{
	// With 254 bytes in front, the two-byte "é" would end at byte 256, past the limit of 255, so
	// it is dropped whole. Of "ZZ" one letter still fits, and it is lowered because it follows a
	// letter.
	const std::string a254(254, 'a');
	const struct
	{
		std::string name;
		std::string shown;
	} cases[] = {
	    {"OLD TOWN", "Old Town"},
	    {"verdant REACH", "verdant Reach"},
	    {"ICE-CAVE 2B", "Ice-cave 2b"},
	    {"A\nB\tC\rD\fE\vF G", "A\nB\tC\rD\fE\vF G"},
	    {"ÉCOLE ÀB", "École Àb"},
	    {"", ""},
	    // Cut at 255 bytes, never inside a character.
	    {"A" + std::string(299, 'B'), "A" + std::string(254, 'b')},
	    {a254 + "é", a254},
	    {a254 + "ZZ", a254 + "z"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(std::string(RunInformation::TitleCased(NString(c.name.c_str())).GetText()), c.shown) << c.name;
}

TEST(RunInformation, TheCollectionsLocalisedTitleElseTheMapsOwnName)
{
	RandomizerWorld world;
	MinimapComponent minimap;
	// Here the collection is the key and its minimap the value. In collectionTitleKeys the title
	// key is the key and the collection the value, so a title is reached from value to key in
	// both.
	minimap.minimapCollections.insert(NHashedString("Overworld"), NHashedString("Overworld"));
	minimap.minimapCollections.insert(NHashedString("IceWorld"), NHashedString("Ice World"));
	minimap.minimapCollections.insert(NHashedString("Lost"), NHashedString("Lost"));
	minimap.minimapCollections.insert(NHashedString("Untitled"), NHashedString("Untitled"));
	minimap.collectionTitleKeys.insert(NHashedString("Overworld"), NHashedString("Overworld"));
	minimap.collectionTitleKeys.insert(NHashedString("IceWorld"), NHashedString("IceWorld"));
	// "Lost" has a title key that the string file lacks, and "Untitled" has no title key. Both
	// must fall back to the map's own name, title-cased.
	minimap.collectionTitleKeys.insert(NHashedString("NoSuchKey"), NHashedString("Lost"));
	const struct
	{
		const char* minimap;
		const char* shown;
	} cases[] = {
	    {"Overworld", "verdant Reach"},
	    {"Ice World", "Frostmere Hollows"},
	    {"Lost", "Old Town of Caves"},
	    {"Untitled", "Old Town of Caves"},
	    {"Unknown", "Old Town of Caves"},
	    {nullptr, "Old Town of Caves"},
	};
	for (const auto& c : cases)
	{
		minimap.currentMinimap = c.minimap ? NHashedString(c.minimap) : NHashedString();
		EXPECT_STREQ(RunInformation::DisplayName(minimap, "OLD TOWN oF CAVES").GetText(), c.shown)
		    << (c.minimap ? c.minimap : "no minimap");
	}
}

TEST(RunInformation, EmptyWithoutAPlayer)
{
	// The world supplies a game object but puts no player in it.
	RandomizerWorld world;
	EXPECT_STREQ(RunInformation::ForRunningGame().GetText(), "");
}
