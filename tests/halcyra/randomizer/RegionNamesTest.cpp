/*
 * Checks the two sources of a path line's place text: the region title, found from a minimap
 * through its collection, and the manifest section with its requirements and location. Most tests
 * run a table of inputs and expected results. The title test needs a RandomizerWorld for
 * definitions and strings, while the others work on literal text.
 */
#include <gtest/gtest.h>

#include <string>

#include "NDefMgr.h"
#include "RandomizerManifest.h"
#include "RandomizerWorld.h"
#include "RegionNames.h"

namespace
{
// A hyphen is not whitespace, so the W of "DEEP-WOODS" is lowered. The two bytes of a non-ASCII
// capital stay as they are, and the letter after them is lowered.
TEST(RegionNames, PrettifyingLowersCapitalsThatFollowNoWhitespace)
{
	const struct
	{
		const char* name;
		const char* pretty;
	} cases[] = {
	    {"RED CAVE", "Red Cave"},
	    {"ICE CAVES", "Ice Caves"},
	    {"THE DEEP-WOODS", "The Deep-woods"},
	    {"in a B", "in a B"},
	    {"A\tB\nC\rDE", "A\tB\nC\rDe"},
	    {"", ""},
	    {"X", "X"},
	    {"\xc3\x89TANG", "\xc3\x89tang"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(std::string(RegionNames::Prettify(c.name).GetText()), c.pretty) << c.name;
	const std::string longName(300, 'Q');
	// The result is cut to 255 characters: one capital and 254 lowered letters out of 300.
	EXPECT_EQ(std::string(RegionNames::Prettify(longName.c_str()).GetText()), "Q" + std::string(254, 'q'));
}

TEST(RegionNames, AMinimapLeadsThroughItsCollectionToItsTitle)
{
	RandomizerWorld world;
	const RegionNames regions(NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd")).Root);
	const struct
	{
		const char* minimap;
		const char* key;
	} cases[] = {
	    {"Ice World", "IceWorld"}, {"ICE WORLD", "IceWorld"},
	    {"Caverns", "Caverns"},    {"Overworld", "Overworld"}, // the later of two collections with one ID
	    {"Lost", nullptr},                                     // its collection has no LocKey
	    {"Unlinked", nullptr},                                 // no CollID
	    {"Second", nullptr},                                   // in the second Minimaps group
	    {"Nowhere", nullptr},      {"", nullptr},
	};
	// A null key in the table stands for the empty hash, the answer when no title key is found.
	for (const auto& c : cases)
		EXPECT_EQ(regions.LocKeyOf(NHashedString(c.minimap)), NHashedString(c.key)) << c.minimap;
	EXPECT_EQ(std::string(regions.Title("Ice World").GetText()), "Frostmere Hollows");
	EXPECT_EQ(std::string(regions.Title("Nowhere").GetText()),
	          "[string Halcyragame.collections.null not found]");

	// A default node has no definitions under it, and the lookup must then give the empty hash.
	const RegionNames none{NDefFileNode()};
	EXPECT_EQ(none.LocKeyOf(NHashedString("Ice World")), NHashedString());
}

TEST(RandomizerManifest, ReadsEachLocationsSectionAndLeavesMissingKeysEmpty)
{
	// Covers a section name in capitals that is found by lower-case digits, sections with missing
	// keys, and a stray letter in Reqs: the z of "1z2" counts as a zero digit, which gives 0x102.
	const std::string text = "[286b357a]\nReqs=0x10000012\nLocation=Ledge {X=1}\nMinimapName=Ice World\n"
	                         "[4CC0C613]\nReqs=10000012\n[5f7f9e53]\nLocation=Pool\n[6eb34d07]\nReqs=1z2\n";
	RandomizerManifest manifest;
	manifest.Build(text.c_str(), (int)text.size());
	const struct
	{
		const char* digits;
		bool found;
		uint32_t reqs;
		const char* location;
		const char* minimap;
	} cases[] = {
	    {"286b357a", true, 0x10000012, "Ledge {X=1}", "Ice World"},
	    {"4cc0c613", true, 0x10000012, "", ""},
	    {"5f7f9e53", true, 0, "Pool", ""},
	    {"6eb34d07", true, 0x102, "", ""},
	    {"00eeb92c", false, 0, "", ""},
	};
	for (const auto& c : cases)
	{
		// A new entry for each case, so that no value from the case before can pass for a missing
		// key.
		RandomizerManifest::Entry entry;
		EXPECT_EQ(manifest.Find(c.digits, entry), c.found) << c.digits;
		EXPECT_EQ(entry.reqs, c.reqs) << c.digits;
		EXPECT_EQ(std::string(entry.location.GetText()), c.location) << c.digits;
		EXPECT_EQ(std::string(entry.minimapName.GetText()), c.minimap) << c.digits;
	}
}

// The character before the brace is normally the space that parts title and tail. A brace at the
// start has none before it, and a text without a brace gets a space in front unless it is empty.
TEST(RandomizerManifest, ALocationGivesItsTailFromTheCharacterBeforeItsFirstBrace)
{
	const struct
	{
		const char* location;
		const char* tail;
	} cases[] = {
	    {"Ledge {X=3,Y=5}", " {X=3,Y=5}"},
	    {"Ledge{X=3}", "e{X=3}"},
	    {"A {B} {C}", " {B} {C}"},
	    {"{X=3}", "{X=3}"},
	    {"Behind the falls", " Behind the falls"},
	    {"", ""},
	};
	for (const auto& c : cases)
		EXPECT_EQ(std::string(RandomizerManifest::LocationTail(c.location).GetText()), c.tail) << c.location;
}
} // namespace
