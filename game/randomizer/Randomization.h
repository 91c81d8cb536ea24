#pragma once

#include <cstdint>

#include "MappedRandomOpportunity.h"
#include "NDefFile.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilSet.h"
#include "NUtilVector.h"
#include "RandomizerData.h"

// The item randomizer's state, held by the application: which item lies at which location. It is
// recomputed from the seed whenever the mode is switched on or a save applied, never saved, and acts
// through the definitions of the item locations as the definition cache loads them.
class Randomization
{
public:
	// Places every item for the seed (see RandomizerRoll). A roll that cannot place some key item
	// places nothing, so the game plays unrandomized, and says so in the log.
	void RollRandomizer(uint32_t seed);
	// Forgets every placement and what loading definitions counted, empties the definition cache so
	// that every definition passes the rewriting again, and lifts every string alteration.
	void ClearRandomizer();

	// The definition cache's load delegate: counts the item locations a definition carries and has
	// the running game's placements rewrite each of them in memory, a later one working on what the
	// earlier ones left.
	static void DelegateTarget(NDefFile& file, NHashedString name);
	// Appends at most one record: the first "Randomizer" child's, with what the later ones say of
	// Reqs and eligibility ORed in. Opportunities of one ID share a record, later values winning and
	// grants appended. The name plays no part.
	static void RecGatherGrants(const NDefFileNode& root, NUtilVector<RandomizerData>& out,
	                            NHashedString name);
	// Makes the location grant the item placed there; nothing when no item is.
	void ApplyRandomizer(NDefFile& file, MappedRandomOpportunity opportunity);

	// The first node in pre-order of that name whose value for the key is the text, else the dummy node.
	static const NDefFileNode& RecFindNode(const NDefFileNode& node, NHashedString nodeName,
	                                       NHashedString keyName, const NString& value);
	// Every unmarked node of that name whose value for the key is the text becomes a copy of the
	// replacement, marked "Randomized" and keeping the key's text so that callers still find it.
	// Nodes copied in count as marked, so a replacement is never replaced inside itself.
	static void RecReplaceMarkup(NDefFileNode& node, NHashedString nodeName, NHashedString keyName,
	                             const NString& value, const NDefFileNode& replacement);
	// Every unmarked node of that name with the key has the string-table entry the key names altered,
	// from replaced by to, and is marked when the entry held from.
	static void RecReplaceMarkup(NDefFileNode& node, NHashedString nodeName, NHashedString keyName,
	                             const NString& from, const NString& to);

	// Location -> the item placed there, named by where it lies in the unrandomized game.
	NUtilMap<MappedRandomOpportunity, MappedRandomOpportunity> Placements;

	// Where the key items went, one line each in progression order.
	static NString CriticalPathString;
	// The item locations met while loading definitions; a global one once for all its files.
	static NUtilSet<MappedRandomOpportunity> CountedItems;
	static NUtilSet<NHashedString> KnownGlobals;
	static int ItemCount;
	static int TotalGrants;
	static int TotalReqs;
	static int TotalValidated;
};
