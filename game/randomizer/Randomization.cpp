/*
 * Switches the item randomizer on and off and defines the statistics that definition loads add to.
 * A roll replaces the placements and the critical path as a pair, and a failed one leaves both
 * empty. Clearing goes further, because rewrites already made live on in cached definitions and
 * altered strings.
 */
#include "Randomization.h"

#include "NDefMgr.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "RandomizerRoll.h"

NString Randomization::CriticalPathString;
NUtilSet<MappedRandomOpportunity> Randomization::CountedItems;
NUtilSet<NHashedString> Randomization::KnownGlobals;
int Randomization::ItemCount = 0;
int Randomization::TotalGrants = 0;
int Randomization::TotalReqs = 0;
int Randomization::TotalValidated = 0;

void Randomization::RollRandomizer(uint32_t seed)
{
	RandomizerRoll roll(seed);
	if (roll.Run())
	{
		Placements = roll.Placements();
		CriticalPathString = roll.CriticalPath();
	}
	else
	{
		Placements.clear();
		CriticalPathString = "";
		NLogger::Log(
		    Text("Randomizer: no location left may take \"%s\"; nothing is randomized", roll.Unplaceable()));
	}
	ItemCount = 0;
}

void Randomization::ClearRandomizer()
{
	Placements.clear();
	NDefMgr::GetInstance()->Clear();
	ItemCount = 0;
	TotalGrants = 0;
	TotalReqs = 0;
	TotalValidated = 0;
	CriticalPathString = "";
	CountedItems.clear();
	// If these stayed, a global location would be missing from CountedItems after the reset, since
	// known globals are skipped when counting.
	KnownGlobals.clear();
	NLocMgr::GetInstance()->ClearAlterations();
}
