#pragma once

#include "GrantData.h"
#include "NHashedString.h"
#include "NUtilVector.h"

// One item a location grants, as its definition's "Opportunity" node gives it.
struct OpportunityData
{
	NHashedString ID;
	bool Global = false;
	NHashedString GlobalID;
	// In node order.
	NUtilVector<GrantData> Grants;
};
