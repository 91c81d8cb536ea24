#pragma once

#include <cstdint>

#include "MappedRandomOpportunity.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilSet.h"

// The item randomizer's state, held by the application: which item lies at which location. It is
// recomputed from the seed whenever the mode is switched on or a save applied, never saved.
class Randomization
{
public:
	// Places every item for the seed (see RandomizerRoll). A roll that cannot place some key item
	// places nothing, so the game plays unrandomized, and says so in the log.
	void RollRandomizer(uint32_t seed);
	// Forgets every placement and what loading definitions counted, empties the definition cache so
	// that every definition passes the rewriting again, and lifts every string alteration.
	void ClearRandomizer();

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
