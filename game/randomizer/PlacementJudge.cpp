/*
 * Judges drawn locations for one key item and picks the winner. Judge turns a manifest section
 * into a candidate holding its verdict and cleaned requirement mask, and Choose then ranks a batch
 * of those candidates by their masks. Requirements are bit sets compared with the bits of the
 * items placed before, so the verdict depends on placement order.
 */
#include "PlacementJudge.h"

#include <bit>

#include "ItemLocationTable.h"
#include "RequirementBits.h"

namespace
{
// The items with rules of their own, by their files.
bool IsCatalyst(const MappedRandomOpportunity& item)
{
	static const NHashedString File = ItemLocationTable::Location(ItemLocationTable::STEELSKIN_CATALYST).File;
	return item.File == File;
}

bool IsLastHeartPiece(const MappedRandomOpportunity& item)
{
	static const NHashedString File = ItemLocationTable::Location(ItemLocationTable::HEART_PIECE_6).File;
	return item.File == File;
}

bool IsBootsOrGloves(const MappedRandomOpportunity& item)
{
	static const NHashedString Boots = ItemLocationTable::Location(ItemLocationTable::SPRINGHEEL_BOOTS).File;
	static const NHashedString Gloves = ItemLocationTable::Location(ItemLocationTable::SPIDER_GLOVES).File;
	return item.File == Boots || item.File == Gloves;
}

// The Underworld Ticket's slot, as a location; as an item, the Ticket.
bool InSecondShopSlot(const MappedRandomOpportunity& location)
{
	static const NHashedString Tier2("tier2");
	return location.GlobalID == Tier2;
}
} // namespace

// Met when no required bit is missing: bits 0x30 with prior 0x10 leaves 0x20, so it fails.
bool PlacementJudge::MetByPrior(uint32_t bits, uint32_t prior)
{
	return (bits & ~prior) == 0;
}

PlacementJudge::Candidate PlacementJudge::Judge(int poolIndex, const RandomizerManifest::Entry* section,
                                                uint32_t prior, const MappedRandomOpportunity& item,
                                                const MappedRandomOpportunity& location)
{
	typedef RequirementBits B;
	Candidate candidate;
	candidate.poolIndex = poolIndex;
	// Without a section the candidate keeps its defaults, not accepted and with no bits.
	if (!section)
		return candidate;
	uint32_t r = section->reqs;
	bool accepted = (r & B::KEY_ITEM_ELIGIBLE) != 0;
	// Eligibility is no requirement, so it must not reach the comparison with prior or the ranking
	// in Choose.
	r &= ~B::KEY_ITEM_ELIGIBLE;
	if (!MetByPrior(r, prior))
	{
		accepted = false;
		// Either item stands in for the alternative bit. This test does not look at eligibility: a
		// location without the eligibility bit is accepted when it passes.
		if (r & B::SNORKEL_OR_RED_AURA)
		{
			// The other requirements must still be met in full, together with at least one of the
			// two items.
			const uint32_t rest = r & ~B::SNORKEL_OR_RED_AURA;
			accepted = MetByPrior((rest & ~B::MAGIC_SNORKEL) | B::MAGIC_SNORKEL, prior) ||
			           MetByPrior((rest & ~B::RED_AURA) | B::RED_AURA, prior);
		}
	}
	// From here the item rules can only withdraw acceptance. Since the location must itself
	// require boots and gloves, both are already in prior when such an item is accepted.
	const uint32_t bootsAndGloves = B::SPRINGHEEL_BOOTS | B::SPIDER_GLOVES;
	if (InSecondShopSlot(item) || IsCatalyst(item))
		accepted = accepted && Holds(r, bootsAndGloves);
	if (IsLastHeartPiece(item))
		accepted = accepted && Holds(r, B::VEYRUNIANS_SEAL);
	if (IsBootsOrGloves(item))
		accepted = accepted && !InSecondShopSlot(location);
	candidate.accepted = accepted;
	candidate.bits = r;
	return candidate;
}

int PlacementJudge::Choose(const NUtilVector<Candidate>& batch)
{
	int best = -1;
	int bestCount = 0;
	for (unsigned int i = 0; i < batch.count; ++i)
	{
		const Candidate& candidate = batch[i];
		if (!candidate.accepted)
			continue;
		// Bits 28 to 31 do not add to the count but still weigh in the tie: 0x30 beats 0x1000 by
		// two bits to one, and 0x11000 beats 0x30 as the larger mask.
		const int count = std::popcount(candidate.bits & 0x0FFFFFFFu);
		if (best < 0 || count > bestCount || (count == bestCount && candidate.bits > batch[best].bits))
		{
			best = static_cast<int>(i);
			bestCount = count;
		}
	}
	// This is a position in the batch; the pool index is in that candidate's poolIndex.
	return best;
}
