#pragma once

#include <cstdint>

#include "MappedRandomOpportunity.h"
#include "NUtilMap.h"
#include "NUtilSet.h"

// The item randomizer's state, held by the application: which item lies at which location. It is
// recomputed from the seed whenever the mode is switched on or a save applied, never saved.
// The roll and its clearing come with the randomizer itself; until then nothing is placed.
class Randomization
{
public:
	// Places the items for the seed.
	void RollRandomizer(uint32_t seed);
	// Forgets every placement and what loading definitions counted.
	void ClearRandomizer();

	// Location -> the item placed there, named by where it lies in the unrandomized game.
	NUtilMap<MappedRandomOpportunity, MappedRandomOpportunity> Placements;
	// The item locations met while loading definitions.
	static NUtilSet<MappedRandomOpportunity> CountedItems;
};
