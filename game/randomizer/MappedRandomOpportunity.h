#pragma once

#include "NHashedString.h"

// One item location of the randomizer: an entity-instance definition file and the location's ID
// inside it. As a key it orders by the two names' ids; Global and GlobalID take no part.
struct MappedRandomOpportunity
{
	MappedRandomOpportunity() = default;
	// ID and GlobalID are the key; the location is global when the key is not empty.
	MappedRandomOpportunity(const char* file, const char* key);

	bool operator<(const MappedRandomOpportunity& other) const;
	bool operator==(const MappedRandomOpportunity& other) const;

	NHashedString File;
	NHashedString ID;
	bool Global = false;
	NHashedString GlobalID;
};
