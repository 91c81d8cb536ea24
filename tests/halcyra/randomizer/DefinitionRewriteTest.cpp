/*
 * Loads definitions through NDefMgr with Randomization attached as its delegate and compares the
 * trees it holds with the trees a rewriting should give. Rewritten clears the randomizer, places
 * one item at one location and loads that location; Tree turns the result into text, and Cooked
 * gives the same text for the file read without the cache. Dialog strings are checked beside the
 * trees, since a rewriting alters them too. The definition cache and Randomization's static
 * counters outlast a single load, so the order of placing, loading and clearing decides what a
 * test sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionXml.h"
#include "ItemLocationTable.h"
#include "NDefMgr.h"
#include "NLocMgr.h"
#include "Randomization.h"
#include "RandomizerWorld.h"
#include "TempFolder.h"

// Item locations rewritten as the definition cache loads them, over the fixture definitions cooked from
// tests/halcyra/randomizer/definitions: the unstable pickups a0000001 (blue aura) and a0000002 (red
// aura), the stable seller b0000001 (function GiveItem, glyph {Boots}, Count 1), chest b0000002
// (function OpenChest, glyph {Gloves}, a MapHelper without Count, granting through KRV_Grant_Gloves),
// altar b0000003 (function Reward, a MapHelper without Count) and nest b0000004 (its function Nest
// holds a function GiveItem), the sign c0000001 without marks, c0000002 whose opportunity grants
// nothing, and the shop 2d3cdf64 with its three mirrors (slots tier1 and tier2).

namespace
{
std::string Lower(std::string text)
{
	// The lambda takes an unsigned char because std::tolower is undefined for negative values,
	// which a plain char outside ASCII can have.
	std::transform(text.begin(), text.end(), text.begin(),
	               [](unsigned char c) { return (char)std::tolower(c); });
	return text;
}

// The tree as indented text, keys sorted, names in lower case (interned names keep the spelling met
// first), so that two trees compare node by node and a difference shows where it lies.
std::string Tree(const NDefFileNode& node, int depth = 0)
{
	std::vector<std::string> keys;
	for (auto* pair = node.Pairs.first(); pair; pair = pair->next())
		keys.push_back(Lower(pair->entry.key.getString()) + "=" + pair->entry.value.GetText());
	std::sort(keys.begin(), keys.end());
	// A node without a name has a null string, which must not reach std::string, so it becomes an
	// empty name.
	std::string text =
	    std::string(depth * 2, ' ') + Lower(node.Name.getString() ? node.Name.getString() : "");
	if (node.isDummy)
		text += " (dummy)";
	for (const std::string& key : keys)
		text += " " + key;
	text += "\n";
	// Children are not sorted as the keys are: two trees with the same nodes in another order
	// count as different.
	for (const NDefFileNode& child : node.Children)
		text += Tree(child, depth + 1);
	return text;
}

// Spot("2d3cdf64", "tier1") is the opportunity tier1 in KRV_EntInst_2d3cdf64.ndd. The empty
// default key matches the definitions whose Opportunity has ID=''.
MappedRandomOpportunity Spot(const char* digits, const char* key = "")
{
	return MappedRandomOpportunity(ItemLocationTable::FileName(digits).GetText(), key);
}

// Reads the file with NDefFile alone, past NDefMgr and its delegate, so the result is the
// definition before any rewriting and serves as the reference for one left as loaded.
std::string Cooked(const char* digits)
{
	NDefFile file;
	file.LoadCooked(ItemLocationTable::FileName(digits).GetText());
	return Tree(file.Root);
}

// {Boots} is the glyph of the seller b0000001, which a rewriting swaps for the placed item's
// glyph. Greeting has no glyph, so it must come through unchanged.
const char* const STRINGS_RANDOTEST =
    "[Seller]\nGreeting=Welcome!\nOffer=Fine {Boots} here\nBuy=Buy the {Boots}\n"
    "Leave=Leave the {Boots}\n";
// Haggle is named by a dialog without a File, so it is looked up in the campaign's own strings.
// String0011 also holds {Boots} but has to keep it.
const char* const STRINGS_KRV = "[Seller]\nHaggle=No haggling over {Boots}\n[NPC (Jeweller)]\n"
                                "String0011=The {Boots} cost 100\n";

class DefinitionRewrite : public testing::Test
{
protected:
	void SetUp() override
	{
		// The files are written before AddStringFile names them, so that there is something to
		// read.
		world.content.Write("RandoTest.txt", STRINGS_RANDOTEST);
		world.content.Write("KRV_Strings.txt", STRINGS_KRV);
		NLocMgr::Instance->AddStringFile("RandoTest.txt");
		NLocMgr::Instance->AddStringFile("KRV_Strings.txt");
		NLocMgr::Instance->SetDefaultPath("", false);
		game.campaignPrefix = "KRV_";
		// From here on each definition that NDefMgr loads afresh passes through Randomization;
		// without this line the tests would get the files as cooked.
		NDefMgr::GetInstance()->Delegate = Randomization::DelegateTarget;
	}

	// What the cache holds of the location after its first load with only this placement.
	std::string Rewritten(const MappedRandomOpportunity& location, const MappedRandomOpportunity& item)
	{
		// Clearing first drops the earlier placements and the cached definitions, so the load
		// below is a first load again and meets the delegate.
		game.randomization.ClearRandomizer();
		// The table takes the value first and the key second: the item, then the location it is
		// looked up by.
		game.randomization.Placements.insert(item, location);
		return Load(location.File);
	}

	static std::string Load(NHashedString file)
	{
		// Goes through the cache: a second call for the same file returns the tree already held,
		// without the delegate.
		return Tree(NDefMgr::GetInstance()->GetDefMapRef(file).Root);
	}

	static std::string Text(const char* file, const char* section, const char* key)
	{
		return NLocMgr::Instance->GetString(NHashedString(file), NHashedString(section), NHashedString(key))
		    .GetText();
	}

	// world owns the game and must be declared before the reference, which is bound to its member
	// during construction.
	RandomizerWorld world;
	HalcyraGame& game = world.game;
};

// The result is a mix of two definitions: Note, GUID and Space stay the location's, while
// everything after them comes from the item. For a stable item the components come from the
// definition its grant names, so that result has no Randomizer node.
TEST_F(DefinitionRewrite, AnUnstableLocationBecomesThePlacedItemWhereItStands)
{
	const char* const ownRandomizer =
	    "<Randomizer Stable='false' Reqs='10000000'><Opportunity ID='' Global='false'>"
	    "<Grant Definition='KRV_EntInst_a0000001' Function='' Glyph=''/>"
	    "</Opportunity></Randomizer>";
	// The GUID and position of a0000001, expected in each case whatever item is placed there.
	const char* const place =
	    "<GUID GUID='a0000001'/><Space><Position><Vector X='64' Y='160' Z='0'/></Position></Space>";
	const struct
	{
		const char* what;
		const char* item;
		std::string expected;
	} cases[] = {
	    {"an unstable item: its components", "a0000002",
	     std::string("<Instance Note='blue'>") + place +
	         "<Sprite Name='Texture_Objects' Sheet='red.bmp'/><Powerup Make='aura' Model='red'/>"
	         "<Randomizer Stable='false' Reqs='10000000'><Opportunity ID='' Global='false'>"
	         "<Grant Definition='KRV_EntInst_a0000002' Function='' "
	         "Glyph=''/></Opportunity></Randomizer></Instance>"},
	    {"its own item: its components again, place and identity first", "a0000001",
	     std::string("<Instance Note='blue'>") + place +
	         "<Sprite Name='Texture_Objects' Sheet='objects.bmp'/><Powerup Make='aura' Model='blue'/>" +
	         ownRandomizer + "</Instance>"},
	    {"a stable item: the pickup its grant's definition makes", "b0000002",
	     std::string("<Instance Note='blue'>") + place +
	         "<Sprite Name='Texture_Objects' Sheet='gloves.bmp'/><Powerup Make='gloves' "
	         "Model='climbing'/></Instance>"},
	};
	// The expected XML goes through DefinitionXml and Tree as well, so spelling, quoting and key
	// order cannot cause a difference.
	for (const auto& c : cases)
		EXPECT_EQ(Rewritten(Spot("a0000001"), Spot(c.item)), Tree(DefinitionXml(c.expected.c_str())))
		    << c.what;
}

// A stable location keeps its own nodes and takes over only parts of the item. The item's function
// replaces the seller's but gets the location's function name, so the chest's OpenChest appears as
// GiveItem with the chest's actions.
TEST_F(DefinitionRewrite, AStableLocationTakesTheItemsCountFunctionAndGlyph)
{
	const std::string head = "<Instance Note='seller'><GUID GUID='b0000001'/>"
	                         "<Space><Position><Vector X='100' Y='50' Z='0'/></Position></Space>";
	const std::string greet = "<Function Name='Greet'><Action Text='say hello'/></Function>";
	// The dialog texts, each marked where its text was altered.
	auto dialogs = [](bool altered, bool haggleAltered)
	{
		// Offer and Buy gain the key only when altered, while Haggle has it either way, as true or
		// false. Leave is already marked in the fixture and therefore keeps its {Boots}.
		const std::string mark = altered ? " Randomized='true'" : "";
		return "<DialogProvider Name='Seller'><Dialog Text='Greeting' Section='Seller' File='RandoTest'/>"
		       "<Dialog Text='Offer' Section='Seller' File='RandoTest'" +
		       mark + "><Option Text='Buy' Section='Seller' File='RandoTest'" + mark +
		       "/><Option Text='Leave' Section='Seller' File='RandoTest' Randomized='true'/></Dialog>"
		       "<Dialog Text='Haggle' Section='Seller' Randomized='" +
		       (haggleAltered ? "true" : "false") +
		       "'/><Dialog Text='String0011' Section='NPC (Jeweller)' File='KRV_Strings'/></DialogProvider>";
	};
	// The location's own Randomizer node stays as it was: it still names KRV_Grant_Boots and
	// {Boots}, whichever item is placed there.
	const std::string tail = "<Randomizer Stable='true' Reqs='10000002'><Opportunity ID='' Global='false'>"
	                         "<Grant Definition='KRV_Grant_Boots' Function='GiveItem' Glyph='{Boots}'/>"
	                         "</Opportunity></Randomizer></Instance>";
	// The counter starts from the seller's Count of 1: the chest and the seller itself each add 1
	// and give 2, while the aura and the nest add nothing and leave 1. Where the item has no
	// function to offer, a marked NULL node takes the place of GiveItem. Removing the glyph alone
	// leaves the two spaces in "Fine  here".
	const struct
	{
		const char* what;
		const char* item;
		std::string expected;
		const char* offer;
	} cases[] = {
	    {"a stable item without a Count adds 1", "b0000002",
	     head +
	         "<MapHelper Name='gem' Count='2'/><Script><Function Name='GiveItem' Randomized='true'>"
	         "<Action Text='powerup Player'/><Action Text='say chest'/></Function>" +
	         greet + "</Script>" + dialogs(true, true) + tail,
	     "Fine {Gloves} here"},
	    {"its own item: an identical copy, marked", "b0000001",
	     head +
	         "<MapHelper Name='gem' Count='2'/><Script><Function Name='GiveItem' Randomized='true'>"
	         "<Action Text='powerup Player'/></Function>" +
	         greet + "</Script>" + dialogs(true, true) + tail,
	     "Fine {Boots} here"},
	    {"an unstable item: no count, no function of that name, no glyph", "a0000002",
	     head + "<MapHelper Name='gem' Count='1'/><Script><NULL Randomized='true'/>" + greet + "</Script>" +
	         dialogs(true, true) + tail,
	     "Fine  here"},
	    {"a function that holds one of the location's name is copied in once", "b0000004",
	     head +
	         "<MapHelper Name='gem' Count='1'/><Script><Function Name='GiveItem' Randomized='true'>"
	         "<Function Name='GiveItem'><Action Text='say inner'/></Function></Function>" +
	         greet + "</Script>" + dialogs(true, true) + tail,
	     "Fine {Nest} here"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Rewritten(Spot("b0000001"), Spot(c.item)), Tree(DefinitionXml(c.expected.c_str())))
		    << c.what;
		// The third case leaves no glyph in Offer, yet the fourth shows {Nest}: each rewriting has
		// to start from the original text and not from the one altered before.
		EXPECT_EQ(Text("RandoTest", "Seller", "Offer"), c.offer) << c.what;
		EXPECT_EQ(Text("RandoTest", "Seller", "Greeting"), "Welcome!") << c.what;
		EXPECT_EQ(Text("RandoTest", "Seller", "Leave"), "Leave the {Boots}") << c.what << ": marked before";
		EXPECT_EQ(Text("KRV_Strings", "NPC (Jeweller)", "String0011"), "The {Boots} cost 100") << c.what;
	}
	// Checked after the loop, so it shows the glyph of the last case, the nest.
	EXPECT_EQ(Text("KRV_Strings", "Seller", "Haggle"), "No haggling over {Nest}")
	    << "the game's dialog strings";
}

// A missing Count means different things on the two sides: an item's counter without one adds 1, a
// location's starts from 0. So the altar with the chest gives 0 + 1 = 1, and with the aura, which
// has no counter, 0 + 0 = 0, still written as a Count.
TEST_F(DefinitionRewrite, ALocationsMapCountAddsTheItemsOrStartsFromIt)
{
	const struct
	{
		const char* location;
		const char* item;
		const char* count;
	} cases[] = {
	    {"b0000001", "b0000002", "2"}, // Count 1 and an item counter without Count
	    {"b0000003", "b0000002", "1"}, // no Count of its own
	    {"b0000003", "a0000002", "0"}, // an item without a counter
	};
	for (const auto& c : cases)
	{
		// The returned text is not needed; the call is made to load and rewrite the location, and
		// the next line reads the tree from the cache.
		Rewritten(Spot(c.location), Spot(c.item));
		const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(Spot(c.location).File).Root;
		EXPECT_EQ(std::string(root.GetChildByName(NHashedString("MapHelper"))
		                          .GetKeyValue(NHashedString("Count"))
		                          .GetText()),
		          c.count)
		    << c.location << " <- " << c.item;
	}
}

// Follows the whole path from a manifest through a roll to the loaded shops. The roll chooses the
// items, so the test looks them up and writes a definition for each, instead of relying on what
// the seed gives.
TEST_F(DefinitionRewrite, AGlobalShopSlotIsCountedOnceAndEveryShopIsRewrittenByARealRoll)
{
	world.WriteManifest(RandomizerWorld::CampaignManifest());
	game.randomization.RollRandomizer(4242);
	const char* const shops[] = {"2d3cdf64", "327eb074", "7aad9576", "5ad065e0"};
	// Each slot's item as a stable item whose function names it.
	std::vector<std::pair<std::string, std::string>> sold;
	for (const char* slot : {"tier1", "tier2"})
	{
		// Only the first shop is asked: its mirrors have no placements of their own here and are
		// expected to sell the same two items.
		const MappedRandomOpportunity item = game.randomization.Placements[Spot(shops[0], slot)];
		ASSERT_TRUE(item.File.getString()) << slot;
		const std::string function = std::string("Sell ") + item.File.getString();
		// The action text names the slot, so the shop's tree later shows which item landed where.
		// The opportunity takes the ID of the placed item, so that the rewriting can find it in
		// this file.
		const std::string xml = "<Instance><Script><Function Name='" + function + "'><Action Text='say " +
		                        slot + "'/></Function></Script><Randomizer Stable='true'><Opportunity ID='" +
		                        item.ID.getString() + "'><Grant Function='" + function +
		                        "'/></Opportunity></Randomizer></Instance>";
		NDefFile definition;
		definition.Root = DefinitionXml(xml.c_str());
		// Saved under the item's own file name in the content folder, where the rewriting of the
		// shops will look for it.
		ASSERT_TRUE(definition.SaveCooked(world.content.Path(item.File.getString()).c_str()));
		sold.push_back({slot, function});
	}
	// Emptied after the roll, so that the list compared below holds only what loading the four
	// shops adds.
	Randomization::CountedItems.clear();
	for (const char* shop : shops)
	{
		const NDefFileNode& script = NDefMgr::GetInstance()
		                                 ->GetDefMapRef(Spot(shop).File)
		                                 .Root.GetChildByName(NHashedString("Script"));
		ASSERT_EQ(script.Children.count, 2u) << shop;
		for (int slot = 0; slot < 2; ++slot)
		{
			const NDefFileNode& function = script.Children[slot];
			// The function keeps the shop's name although its body is the item's: slot 0 gives '1'
			// and so SellTier1, slot 1 gives SellTier2.
			EXPECT_EQ(std::string(function.GetKeyValue(NHashedString("Name")).GetText()),
			          std::string("SellTier") + char('1' + slot))
			    << shop;
			EXPECT_EQ(std::string(function.GetKeyValue(NHashedString("Randomized")).GetText()), "true")
			    << shop;
			EXPECT_EQ(std::string(function.Children[0].GetKeyValue(NHashedString("Text")).GetText()),
			          "say " + sold[slot].first)
			    << shop << " slot " << slot;
		}
	}
	std::vector<std::string> counted;
	for (auto* node = Randomization::CountedItems.first(); node; node = node->next())
		counted.push_back(std::string(node->key.File.getString()) + " " + node->key.ID.getString());
	// The order in which the map hands out its nodes is not part of the test, so the names are
	// sorted before they are compared.
	std::sort(counted.begin(), counted.end());
	// All four shops were loaded, yet both slots stand once, under the first shop's file: a
	// mirror's slot is known by the shop it mirrors.
	EXPECT_EQ(counted,
	          (std::vector<std::string>{"KRV_EntInst_2d3cdf64.ndd tier1", "KRV_EntInst_2d3cdf64.ndd tier2"}));
	EXPECT_EQ(Randomization::KnownGlobals.count, 2u);
	// Every shop's slots count here, mirrors included: 4 shops with 2 slots each make 8.
	EXPECT_EQ(Randomization::ItemCount, 8);
	EXPECT_EQ(Randomization::TotalGrants, 4);
	EXPECT_EQ(Randomization::TotalReqs, 4);
	EXPECT_EQ(Randomization::TotalValidated, 4);
}

// A placement takes effect when its location is loaded, not when it is inserted. Changing the
// placements of a location already in the cache therefore needs ClearRandomizer before the next
// load.
TEST_F(DefinitionRewrite, ACachedDefinitionKeepsItsRewritingUntilTheRandomizerIsCleared)
{
	const std::string red = Rewritten(Spot("a0000001"), Spot("a0000002"));
	EXPECT_EQ(Randomization::TotalGrants, 1);
	// Puts the gloves chest where the red aura was placed; the cached tree must not show it.
	game.randomization.Placements.insert(Spot("b0000002"), Spot("a0000001"));
	EXPECT_EQ(Load(Spot("a0000001").File), red) << "taken from the cache";
	EXPECT_EQ(Randomization::TotalGrants, 1) << "without passing the delegate";
	game.randomization.ClearRandomizer();
	EXPECT_EQ(Load(Spot("a0000001").File), Cooked("a0000001")) << "read again, with nothing placed";
	// The file has been read twice by now, but the total is 1, not 2.
	EXPECT_EQ(Randomization::TotalGrants, 1);
}

// Loading without placements must change no tree and still do the counting. Each total leaves out
// something different, so the four differ: 11 opportunities, 9 counted once, 7 of them with Reqs
// and 6 eligible.
TEST_F(DefinitionRewrite, WithNothingPlacedEveryDefinitionLoadsAsItIsAndItsLocationsAreCounted)
{
	const char* const files[] = {"a0000001", "a0000002", "b0000001", "b0000002", "b0000003",
	                             "b0000004", "c0000001", "c0000002", "2d3cdf64", "327eb074"};
	for (const char* file : files)
		EXPECT_EQ(Load(Spot(file).File), Cooked(file)) << file;
	std::vector<std::string> counted;
	// "KRV_EntInst_" has 12 characters, so substr(12, 8) takes the eight digits:
	// KRV_EntInst_a0000001.ndd becomes a0000001.
	for (auto* node = Randomization::CountedItems.first(); node; node = node->next())
		counted.push_back(std::string(node->key.File.getString()).substr(12, 8) + "/" +
		                  node->key.ID.getString() + (node->key.Global ? "/global" : ""));
	std::sort(counted.begin(), counted.end());
	// 327eb074 was loaded but is not listed, because its two slots count as those of 2d3cdf64.
	EXPECT_EQ(counted, (std::vector<std::string>{"2d3cdf64/tier1/global", "2d3cdf64/tier2/global",
	                                             "a0000001/", "a0000002/", "b0000001/", "b0000002/",
	                                             "b0000003/", "b0000004/", "c0000002/"}));
	EXPECT_EQ(Randomization::TotalGrants, 9) << "the sign carries no marks";
	EXPECT_EQ(Randomization::TotalReqs, 7) << "the chest and the nest have no Reqs";
	EXPECT_EQ(Randomization::TotalValidated, 6) << "nor has the altar the eligibility bit";
	// The 9 listed above and the 2 slots of the mirror make 11.
	EXPECT_EQ(Randomization::ItemCount, 11) << "the later Randomizer node's opportunity is not the file's";
}
// Stable items granting through the definition named, written for the test.
void WriteStableItem(const RandomizerWorld& world, const char* digits, const std::string& definition)
{
	// The definition has no components of its own, so at an unstable location the result depends
	// wholly on what the grant's definition name leads to.
	const std::string xml = "<Instance><Randomizer Stable='true'><Opportunity ID=''><Grant Definition='" +
	                        definition + "' Function='F'/></Opportunity></Randomizer></Instance>";
	NDefFile file;
	file.Root = DefinitionXml(xml.c_str());
	file.SaveCooked(world.content.Path(ItemLocationTable::FileName(digits).GetText()).c_str());
}

// The search goes on one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
	size_t count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		++count;
	return count;
}

// Each case breaks one link of the chain from location to item to granted definition. The location
// must then equal its cooked file, with no half-made rewriting left in it, and the log must name
// the file at fault.
TEST_F(DefinitionRewrite, WhatCannotBeRewrittenStaysAsLoadedAndItsFileIsNamedOnce)
{
	// A readable definition outside the content sources, named by its absolute path.
	TempFolder outside("halcyra-outside");
	NDefFile pickup;
	pickup.LoadCooked("KRV_Grant_Gloves.ndd");
	// Shows that the copied definition can be read and has content, so the absolute path is what
	// keeps it from being used and not an empty file.
	ASSERT_GT(pickup.Root.Children.count, 0u);
	ASSERT_TRUE(pickup.SaveCooked(outside.File("Pickup.ndd").c_str()));
	WriteStableItem(world, "d0000001", "../KRV_Grant_Gloves");
	// The name is given without .ndd, as a grant names its definition, while the file itself was
	// saved as Pickup.ndd.
	WriteStableItem(world, "d0000002", outside.File("Pickup"));
	WriteStableItem(world, "d0000003", "KRV_Grant_Nothing");
	WriteStableItem(world, "d0000004", "");
	const struct
	{
		const char* what;
		const char* location;
		const char* item;
		const char* named;
	} cases[] = {
	    {"an item definition that is not there", "a0000001", "ffffffff", "KRV_EntInst_ffffffff.ndd"},
	    {"an item definition without marks", "a0000001", "c0000001", "KRV_EntInst_c0000001.ndd"},
	    {"an item opportunity without a grant", "b0000001", "c0000002", "KRV_EntInst_c0000002.ndd"},
	    {"a location opportunity without a grant", "c0000002", "a0000002", "KRV_EntInst_c0000002.ndd"},
	    {"a definition name leading out of the content", "a0000001", "d0000001", "KRV_EntInst_d0000001.ndd"},
	    {"a definition named by an absolute path", "a0000001", "d0000002", "KRV_EntInst_d0000002.ndd"},
	    {"a definition that is not there", "a0000001", "d0000003", "KRV_Grant_Nothing.ndd"},
	    {"no definition at all", "a0000001", "d0000004", "KRV_EntInst_d0000004.ndd"},
	};
	// The names are looked for in the log, so logging is on before the capture starts and goes off
	// again once the text is fetched.
	game.SetDoLogging(true);
	testing::internal::CaptureStdout();
	for (const auto& c : cases)
		EXPECT_EQ(Rewritten(Spot(c.location), Spot(c.item)), Cooked(c.location)) << c.what;
	// The second location of the same faulty item is not named again.
	EXPECT_EQ(Rewritten(Spot("a0000002"), Spot("c0000001")), Cooked("a0000002"));
	const std::string log = testing::internal::GetCapturedStdout();
	game.SetDoLogging(false);
	// The space after the name makes the match end where the file name ends.
	// KRV_EntInst_c0000002.ndd is at fault in two cases, once as item and once as location, and
	// still has to appear just once.
	for (const auto& c : cases)
		EXPECT_EQ(Occurrences(log, std::string(c.named) + " "), 1u) << c.what << "\n" << log;
}
} // namespace
