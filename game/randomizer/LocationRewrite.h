#pragma once

#include "MappedRandomOpportunity.h"
#include "NDefFile.h"
#include "NUtilSet.h"
#include "RandomizerData.h"

// One placed item written into the definition of the location that grants it. An unstable location
// becomes the item's entity where the location stands (its own "Space" and "GUID", the item's
// other components); a stable one stays and takes over the item's map count, granting function
// and the glyph its dialog texts name it by. What cannot be rewritten (an item definition that
// cannot be read or has no Randomizer node, an opportunity without a grant, a definition name
// that is no content name) stays as loaded, and the file at fault is named once in the log.
class LocationRewrite
{
public:
	LocationRewrite(NDefFile& location, const MappedRandomOpportunity& opportunity,
	                const MappedRandomOpportunity& item);

	void Apply();

private:
	// The first grant of the record's opportunity of that ID, or null.
	static const GrantData* FirstGrant(const NUtilVector<RandomizerData>& records, NHashedString id);
	// The item's entity in place of the location's, from the given definition root.
	void ReplaceEntity(const NDefFileNode& source);
	// The definition a stable item makes its pickup from; false when it cannot serve.
	bool ReadGrantDefinition(const GrantData& grant, NDefFile& definition) const;
	void AddMapCount(const NDefFileNode& itemRoot);
	void RewriteStable(const NDefFileNode& itemRoot, const GrantData& locationGrant,
	                   const GrantData& itemGrant);
	static void Refuse(NHashedString file, const char* why);

	NDefFile& location;
	const MappedRandomOpportunity opportunity;
	const MappedRandomOpportunity item;

	// Files already named in the log.
	static NUtilSet<NHashedString> reported;
};
