#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NUtilMap.h"
#include "OpportunityData.h"

// What a definition's "Randomizer" marks say of the entity as an item location.
struct RandomizerData
{
	uint32_t Reqs = 0;
	// Some Randomizer node has "Reqs"; some has the eligibility bit in it.
	bool HasReqs = false;
	bool Validated = false;
	// The entity stays and only what it grants changes.
	bool Stable = false;
	// Keyed by interned ID.
	NUtilMap<OpportunityData, NHashedString> Opportunities;
};
