/*
 * Handles a definition as it loads: gathers the root's Randomizer children into one record, adds
 * its opportunities to the shared statistics, then lets LocationRewrite edit the definition for
 * those that have a placement. A definition without such children leaves early and touches no
 * counter. The placements must be rolled before a definition loads, since DelegateTarget looks
 * them up at that moment.
 */
#include "HalcyraGame.h"
#include "LocationRewrite.h"
#include "NDefFileNodeIterator.h"
#include "NMath.h"
#include "Randomization.h"
#include "RequirementBits.h"

namespace
{
const NHashedString RandomizerTag("Randomizer"), OpportunityTag("Opportunity"), GrantTag("Grant");

OpportunityData& MergeOpportunity(const NDefFileNode& node, RandomizerData& record)
{
	static const NHashedString IDKey("ID"), GlobalKey("Global"), GlobalIDKey("GlobalID");
	const NHashedString id(node.GetKeyValue(IDKey).GetText());
	// The reference points into the record's map, so the grants that AppendGrants pushes through
	// it land in the stored entry. The assignments below are unconditional: a second node with the
	// same ID replaces both global fields even when it leaves those keys out.
	OpportunityData& opportunity = record.Opportunities[id];
	opportunity.ID = id;
	opportunity.Global = node.GetKeyValue(GlobalKey).GetBool();
	opportunity.GlobalID = NHashedString(node.GetKeyValue(GlobalIDKey).GetText());
	return opportunity;
}

void AppendGrants(const NDefFileNode& node, OpportunityData& opportunity)
{
	static const NHashedString DefinitionKey("Definition"), FunctionKey("Function"), GlyphKey("Glyph");
	for (NDefFileNodeIterator grant = node.IterBegin(GrantTag); grant(); grant.Advance())
	{
		const NDefFileNode& found = grant.Get();
		opportunity.Grants.push(
		    {found.GetKeyValue(DefinitionKey), found.GetKeyValue(FunctionKey), found.GetKeyValue(GlyphKey)});
	}
}

RandomizerData GatherOne(const NDefFileNode& node)
{
	static const NHashedString StableKey("Stable"), ReqsKey("Reqs");
	RandomizerData record;
	record.Stable = node.GetKeyValue(StableKey).GetBool();
	record.Reqs = static_cast<uint32_t>(atox(node.GetKeyValue(ReqsKey).GetText()));
	// Presence is recorded apart from the value, so a Reqs written as zero still counts as having
	// requirements.
	record.HasReqs = node.Pairs.find(ReqsKey) != nullptr;
	record.Validated = record.HasReqs && (record.Reqs & RequirementBits::KEY_ITEM_ELIGIBLE) != 0;
	for (NDefFileNodeIterator child = node.IterBegin(OpportunityTag); child(); child.Advance())
		AppendGrants(child.Get(), MergeOpportunity(child.Get(), record));
	return record;
}

// The file's opportunities in map order, counted into the statistics; a global one goes into the
// counted items once for all the files that share it.
NUtilVector<MappedRandomOpportunity> CountOpportunities(const RandomizerData& record, NHashedString name)
{
	NUtilVector<MappedRandomOpportunity> opportunities;
	for (auto* node = record.Opportunities.first(); node; node = node->next())
	{
		MappedRandomOpportunity opportunity;
		opportunity.File = name;
		opportunity.ID = node->entry.value.ID;
		opportunity.Global = node->entry.value.Global;
		opportunity.GlobalID = node->entry.value.GlobalID;
		opportunities.push(opportunity);
	}
	// Repeated globals count here, while the loop below skips them: two files sharing one global
	// location raise ItemCount by 2 but add one entry to CountedItems. TotalGrants grows by one
	// per definition, however many Grant nodes it has.
	Randomization::ItemCount += static_cast<int>(opportunities.count);
	Randomization::TotalGrants += 1;
	Randomization::TotalReqs += record.HasReqs ? 1 : 0;
	Randomization::TotalValidated += record.Validated ? 1 : 0;
	for (const MappedRandomOpportunity& opportunity : opportunities)
	{
		// A skipped global is still in the returned list, so each file that shares it gets its own
		// rewrite.
		if (opportunity.Global && Randomization::KnownGlobals.exists(opportunity.GlobalID))
			continue;
		Randomization::CountedItems.insert(opportunity);
		if (opportunity.Global)
			Randomization::KnownGlobals.insert(opportunity.GlobalID);
	}
	return opportunities;
}
} // namespace

void Randomization::DelegateTarget(NDefFile& file, NHashedString name)
{
	NUtilVector<RandomizerData> records;
	RecGatherGrants(file.Root, records, name);
	if (records.count == 0)
		return;
	const NUtilVector<MappedRandomOpportunity> opportunities = CountOpportunities(records[0], name);
	// Counting comes first, so the statistics grow even when no game is running; only the
	// rewriting needs one.
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	for (const MappedRandomOpportunity& opportunity : opportunities)
		game->randomization.ApplyRandomizer(file, opportunity);
}

void Randomization::RecGatherGrants(const NDefFileNode& root, NUtilVector<RandomizerData>& out, NHashedString)
{
	for (NDefFileNodeIterator child = root.IterBegin(RandomizerTag); child(); child.Advance())
	{
		RandomizerData record = GatherOne(child.Get());
		if (out.count == 0)
		{
			out.push(record);
			continue;
		}
		// Just these two flags are merged. Reqs, Stable and the opportunities remain those of the
		// first child, and so does the list of locations that get rewritten.
		out[0].HasReqs = out[0].HasReqs || record.HasReqs;
		out[0].Validated = out[0].Validated || record.Validated;
	}
}

void Randomization::ApplyRandomizer(NDefFile& file, MappedRandomOpportunity opportunity)
{
	const auto* placed = Placements.find(opportunity);
	if (!placed)
		return;
	LocationRewrite(file, opportunity, placed->entry.value).Apply();
}
