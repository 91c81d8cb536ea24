#pragma once

#include "NDefFileNode.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"

// The titles of the map's regions as the critical path names them: a minimap's name leads through
// its collection ("Minimaps.ndd") to the collection's key in section "Collections" of the string
// file "HalcyraGame".
class RegionNames
{
public:
	static constexpr int BEAUTIFIED_SIZE = 256;

	// The lookups of a "Minimaps.ndd" root; an empty root leaves them empty.
	explicit RegionNames(const NDefFileNode& minimaps);

	// The null name for a minimap or collection the file does not know.
	NHashedString LocKeyOf(NHashedString minimapName) const;
	// The title from the string table (its not-found text for an unknown region), prettified.
	NString Title(const NString& minimapName) const;

	// At most BEAUTIFIED_SIZE - 1 bytes of the name, each capital letter after the first byte that
	// does not follow whitespace lowered: ICE CAVES reads Ice Caves, THE DEEP-WOODS The Deep-woods.
	static NString Prettify(const NString& name);

private:
	// Collection ID -> LocKey.
	NUtilMap<NHashedString, NHashedString> collections;
	// Minimap Name -> CollID.
	NUtilMap<NHashedString, NHashedString> minimaps;
};
