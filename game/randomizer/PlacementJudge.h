#pragma once

#include <cstdint>

#include "MappedRandomOpportunity.h"
#include "NUtilVector.h"
#include "RandomizerManifest.h"

// Whether a key item may go to a location, and which of a batch of drawn locations takes it. The
// rules keep the run completable in the order the items are placed: a location's requirements must
// be met by the items placed before, and single items carry constraints of their own.
class PlacementJudge
{
public:
	struct Candidate
	{
		int poolIndex = 0;
		bool accepted = false;
		// The location's requirements, without the eligibility bit.
		uint32_t bits = 0;
	};

	// The location's manifest section (null: none), the bits of the items placed before the item.
	static Candidate Judge(int poolIndex, const RandomizerManifest::Entry* section, uint32_t prior,
	                       const MappedRandomOpportunity& item, const MappedRandomOpportunity& location);
	// Among the accepted candidates the one with the most requirements (set bits 0 to 27), then the
	// larger mask, then the first drawn; -1 when none is accepted.
	static int Choose(const NUtilVector<Candidate>& batch);

private:
	static bool MetByPrior(uint32_t bits, uint32_t prior);
	static bool Holds(uint32_t bits, uint32_t wanted) { return (bits & wanted) == wanted; }
};
