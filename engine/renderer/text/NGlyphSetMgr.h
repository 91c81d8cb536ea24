#pragma once

#include "NHashedString.h"
#include "NUtilMap.h"

class NGlyphSet;

// Finds the glyph set an inline image in text names. A set is registered under the set name the
// text uses and a variant name the drawing font chooses, so one set name can stand for several
// glyph sets drawn with different textures and groups. The registry owns none of them.
class NGlyphSetMgr
{
public:
	typedef NUtilMap<NGlyphSet*, NHashedString> VariantMap;

	static NGlyphSetMgr* Instance;
	static NGlyphSetMgr* GetInstance();

	NGlyphSetMgr() = default;
	~NGlyphSetMgr() = default;
	NGlyphSetMgr(const NGlyphSetMgr&) = delete;
	NGlyphSetMgr& operator=(const NGlyphSetMgr&) = delete;

	// Replaces a set already stored under both names.
	void AddGlyphSet(NGlyphSet* set, NHashedString setName, NHashedString variantName);
	// Null when either name is not registered; a failed lookup adds nothing.
	NGlyphSet* GetGlyphSet(NHashedString setName, NHashedString variantName) const;
	// Forgets every registration of the set; a glyph set leaves the registry as it is deleted.
	void RemoveGlyphSet(const NGlyphSet* set);
	void Clear();

	NUtilMap<VariantMap, NHashedString> glyphSets;
};
