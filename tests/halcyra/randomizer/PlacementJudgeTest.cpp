/*
 * Tests how a randomized item gets its location, one stage at a time. CandidateBatch::Draw yields
 * distinct pool indices, PlacementJudge::Judge turns an index and a requirement mask into a
 * Candidate, and PlacementJudge::Choose picks from a batch of Candidates. Each stage gets fixed
 * input, so no test needs another's result. The location table that feeds the judge is checked
 * last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CandidateBatch.h"
#include "ItemLocationTable.h"
#include "PlacementJudge.h"

namespace
{
typedef PlacementJudge::Candidate Candidate;

// Rows of ItemLocationTable. A row serves both as an item to place and as a location to fill:
// TICKET is the Ticket in the item column and the second shop slot in the location column.
const int SEAL = 7;
const int MASK = 5;
const int BOOTS = ItemLocationTable::SPRINGHEEL_BOOTS;
const int GLOVES = ItemLocationTable::SPIDER_GLOVES;
const int CATALYST = ItemLocationTable::STEELSKIN_CATALYST;
const int TICKET = ItemLocationTable::UNDERWORLD_TICKET;
const int SKELETON_KEY = ItemLocationTable::SHOP_TIER1;
const int HEART_PIECE_6 = ItemLocationTable::HEART_PIECE_6;
const int PLAIN_LOCATION = 40;

// Bit 0x10000000 marks a location eligible; the remaining bits must be in the prior mask: 0x12 is
// covered by 0x13, not by 0x02. Bit 0x4000000 differs: 0x100 or 0x2 meets it, and it passes
// without eligibility. The item's own rules read the location's bits, not the prior ones: the
// Ticket is refused at 0x10 although 0x30 is held.
TEST(PlacementJudge, AcceptsALocationByItsRequirementsThePriorItemsAndTheItemsOwnRules)
{
	const struct
	{
		const char* what;
		bool section;
		uint32_t reqs;
		uint32_t prior;
		int item;
		int location;
		bool accepted;
		// Expected for refused candidates too, since the location's needs are reported either way;
		// a null section gives 0 whatever reqs holds.
		uint32_t bits;
	} cases[] = {
	    {"no section", false, 0x10000000, 0xFFFFFF, MASK, PLAIN_LOCATION, false, 0},
	    {"eligible, needs nothing", true, 0x10000000, 0, MASK, PLAIN_LOCATION, true, 0},
	    {"not eligible", true, 0x00000000, 0, MASK, PLAIN_LOCATION, false, 0},
	    {"needs are covered", true, 0x10000012, 0x13, MASK, PLAIN_LOCATION, true, 0x12},
	    {"a need is missing", true, 0x10000012, 0x02, MASK, PLAIN_LOCATION, false, 0x12},
	    {"a need no item supplies", true, 0x50000000, 0xFFFFFF, MASK, PLAIN_LOCATION, false, 0x40000000},
	    {"alternative by the Snorkel", true, 0x14000010, 0x110, MASK, PLAIN_LOCATION, true, 0x4000010},
	    {"alternative by the Red Aura", true, 0x14000010, 0x012, MASK, PLAIN_LOCATION, true, 0x4000010},
	    {"alternative, neither item", true, 0x14000010, 0x011, MASK, PLAIN_LOCATION, false, 0x4000010},
	    {"alternative, other need missing", true, 0x14000030, 0x112, MASK, PLAIN_LOCATION, false, 0x4000030},
	    {"alternative passes without eligibility", true, 0x04000000, 0x100, MASK, PLAIN_LOCATION, true,
	     0x4000000},
	    {"alternative bit with everything else met", true, 0x14000002, 0x2, MASK, PLAIN_LOCATION, true,
	     0x4000002},
	    {"the Ticket wants Boots and Gloves", true, 0x10000030, 0x30, TICKET, PLAIN_LOCATION, true, 0x30},
	    {"the Ticket without the Gloves", true, 0x10000010, 0x30, TICKET, PLAIN_LOCATION, false, 0x10},
	    {"the Catalyst without the Boots", true, 0x10000020, 0x30, CATALYST, PLAIN_LOCATION, false, 0x20},
	    {"the Catalyst with both", true, 0x10000130, 0x130, CATALYST, PLAIN_LOCATION, true, 0x130},
	    {"Heart Piece 6 behind the Seal", true, 0x10010000, 0x10000, HEART_PIECE_6, PLAIN_LOCATION, true,
	     0x10000},
	    {"Heart Piece 6 elsewhere", true, 0x10000000, 0x10000, HEART_PIECE_6, PLAIN_LOCATION, false, 0},
	    {"the Seal may go anywhere", true, 0x10000000, 0, SEAL, PLAIN_LOCATION, true, 0},
	    {"the Boots not in the second shop slot", true, 0x10000000, 0, BOOTS, TICKET, false, 0},
	    {"the Gloves not in the second shop slot", true, 0x10000000, 0, GLOVES, TICKET, false, 0},
	    {"the Boots in the first shop slot", true, 0x10000000, 0, BOOTS, SKELETON_KEY, true, 0},
	    {"another item in the second shop slot", true, 0x10000000, 0, SKELETON_KEY, TICKET, true, 0},
	    {"rules only narrow: refused stays refused", true, 0x10010000, 0, HEART_PIECE_6, PLAIN_LOCATION,
	     false, 0x10000},
	};
	for (const auto& c : cases)
	{
		RandomizerManifest::Entry section;
		section.reqs = c.reqs;
		const Candidate judged = PlacementJudge::Judge(3, c.section ? &section : nullptr, c.prior,
		                                               ItemLocationTable::Location(c.item),
		                                               ItemLocationTable::Location(c.location));
		EXPECT_EQ(judged.poolIndex, 3) << c.what;
		EXPECT_EQ(judged.accepted, c.accepted) << c.what;
		EXPECT_EQ(judged.bits, c.bits) << c.what;
	}
}

// Accepted candidates rank by set bits, then by mask, then by position. Of 0x3, 0x5 and 0x4 the
// first two tie at two bits, and 0x5 is larger. Bits 28 and up do not count, so 0x30000001 scores
// one and loses to 0x3. With nothing accepted the answer is -1, which is no index.
TEST(PlacementJudge, ChoosesTheMostRequirementsThenTheLargerMaskThenTheFirstDrawn)
{
	const struct
	{
		const char* what;
		std::vector<Candidate> batch;
		int chosen;
	} cases[] = {
	    {"none accepted", {{0, false, 0xFF}, {1, false, 0}}, -1},
	    {"the only accepted", {{0, false, 0xFF}, {1, true, 0}}, 1},
	    {"more set bits beat a larger mask", {{0, true, 0x100000}, {1, true, 0x3}}, 1},
	    {"equal counts: the larger mask", {{0, true, 0x3}, {1, true, 0x5}, {2, true, 0x4}}, 1},
	    {"equal masks: the first drawn", {{0, true, 0x6}, {1, true, 0x6}}, 0},
	    {"the alternative bit counts", {{0, true, 0x4000001}, {1, true, 0x6}}, 0},
	    {"bits above 27 are not counted", {{0, true, 0x30000001}, {1, true, 0x3}}, 1},
	    {"refused candidates never win", {{0, false, 0xFFF}, {1, true, 0x1}, {2, true, 0x1}}, 1},
	};
	for (const auto& c : cases)
	{
		NUtilVector<Candidate> batch;
		for (const Candidate& candidate : c.batch)
			batch.push(candidate);
		EXPECT_EQ(PlacementJudge::Choose(batch), c.chosen) << c.what;
	}
}

// The outputs of the standard MT19937, each reduced to a range as floor((u + 0.5) n / 2^32).
class ReferenceDraws
{
public:
	explicit ReferenceDraws(uint32_t seed) : generator(seed) {}
	// Doubling u + 0.5 gives 2u + 1, hence the shift by 33. For u = 2^31 and n = 5 the result is
	// 2. The 2ull forces 64-bit arithmetic; in 32 bits the doubling would lose the top bit.
	int Next(int n) { return (int)(((2ull * generator() + 1ull) * (uint64_t)n) >> 33); }

private:
	std::mt19937 generator;
};

TEST(CandidateBatch, DrawsDistinctIndicesUntilItHoldsFiveOrThePool)
{
	// Sizes below, at and just above the limit of five: up to five, the batch holds the whole pool
	// in the order drawn.
	for (const int pool : {1, 2, 3, 4, 5, 6, 160})
	{
		NMersenne generator(99);
		ReferenceDraws reference(99);
		const NUtilVector<int> batch = CandidateBatch::Draw(generator, pool);
		std::vector<int> expected;
		while ((int)expected.size() < std::min(pool, 5))
		{
			const int index = reference.Next(pool);
			// A repeated index is dropped but has still used up a generator output, which the
			// check after the loop relies on.
			if (std::find(expected.begin(), expected.end(), index) == expected.end())
				expected.push_back(index);
		}
		EXPECT_EQ(std::vector<int>(batch.begin(), batch.end()), expected) << pool;
		EXPECT_EQ(generator.GetRand(1000, 0), reference.Next(1000)) << pool << ": no draw more, none less";
	}
	NMersenne generator(1);
	EXPECT_EQ(CandidateBatch::Draw(generator, 0).count, 0u);
}

TEST(ItemLocationTable, HoldsTheCampaignsLocationsOnceWithTheShopsTwoSlots)
{
	// Holds file and key together, because rows 9 and 10 share one file and differ only by tier2
	// and tier1.
	std::set<std::pair<std::string, std::string>> seen;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const MappedRandomOpportunity location = ItemLocationTable::Location(row);
		const std::string file = location.File.getString();
		EXPECT_EQ(file, std::string("KRV_EntInst_") + ItemLocationTable::Digits(row) + ".ndd");
		EXPECT_TRUE(seen.insert({file, ItemLocationTable::Key(row)}).second) << file;
		EXPECT_EQ(location.Global, row == 9 || row == 10) << row;
	}
	const std::pair<int, const char*> spots[] = {{0, "286b357a"},  {9, "2d3cdf64"},  {10, "2d3cdf64"},
	                                             {16, "00eeb92c"}, {17, "4b40e32e"}, {159, "008288ff"}};
	for (const auto& [row, digits] : spots)
		EXPECT_STREQ(ItemLocationTable::Digits(row), digits) << row;
	EXPECT_STREQ(ItemLocationTable::Key(9), "tier2");
	EXPECT_STREQ(ItemLocationTable::Key(10), "tier1");
	// A mirror has a shop key in a file other than the shop's own, yet is still global, with the
	// hash of that key as its GlobalID.
	const MappedRandomOpportunity mirror = ItemLocationTable::Mirror(2, "tier1");
	EXPECT_STREQ(mirror.File.getString(), "KRV_EntInst_5ad065e0.ndd");
	EXPECT_TRUE(mirror.Global);
	EXPECT_EQ(mirror.GlobalID, NHashedString("tier1"));
}
} // namespace
