#pragma once

#include <cstdint>

#include "ItemLocationTable.h"
#include "MappedRandomOpportunity.h"
#include "NMersenne.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "PlacementJudge.h"
#include "RandomizerManifest.h"
#include "RegionNames.h"

// One roll of the randomizer: from a seed, which item every location grants. The key items go one
// at a time, in a shuffled progression order, to locations whose requirements the items before them
// meet; the other items are dealt onto the locations left; the shop's slots are copied onto its
// mirrors. The draws happen in a fixed sequence, so a seed always gives the same result.
class RandomizerRoll
{
public:
	typedef NUtilMap<MappedRandomOpportunity, MappedRandomOpportunity> PlacementMap;

	// Reads the manifest and "Minimaps.ndd" (through the definition cache).
	explicit RandomizerRoll(uint32_t seed);

	// False when some key item has no location left it may take: then nothing is placed and
	// Unplaceable names the item. Deciding so draws nothing.
	bool Run();

	const PlacementMap& Placements() const { return placements; }
	// One line per key item in progression order, joined by line feeds.
	const NString& CriticalPath() const { return criticalPath; }
	const char* Unplaceable() const { return unplaceable; }

private:
	void ShuffleKeyItems();
	void ComputePriorMasks();
	NUtilVector<int> ProcessingOrder();
	int PositionOf(int row) const;
	bool PlaceKeyItem(int position);
	PlacementJudge::Candidate Judge(int position, int poolIndex) const;
	bool AnyLocationAccepts(int position) const;
	NString Line(int position, int row) const;
	void JoinLines();
	void DealOtherItems();
	void CopyShopMirrors();

	NMersenne generator;
	RegionNames regions;
	// Per table row, read once: its location record and its manifest section, if any.
	MappedRandomOpportunity locations[ItemLocationTable::ROWS];
	RandomizerManifest::Entry sections[ItemLocationTable::ROWS];
	bool hasSection[ItemLocationTable::ROWS];
	// K: the key items' rows in progression order, and the bits of the items before each.
	int keyItems[ItemLocationTable::KEY_ITEMS];
	uint32_t priorMasks[ItemLocationTable::KEY_ITEMS];
	// P: the rows of the locations no key item went to yet, in table order.
	NUtilVector<int> pool;
	NString lines[ItemLocationTable::KEY_ITEMS];
	PlacementMap placements;
	NString criticalPath;
	const char* unplaceable = nullptr;
};
