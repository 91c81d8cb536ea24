/*
 * Looks up glyph sets in two steps, set name then variant name, through bare pointers that a set's
 * destructor takes out again with RemoveGlyphSet.
 */
#include "NGlyphSetMgr.h"

#include "NUtilMapIter.h"
#include "NUtilVector.h"

NGlyphSetMgr* NGlyphSetMgr::Instance = nullptr;

NGlyphSetMgr* NGlyphSetMgr::GetInstance()
{
	if (!Instance)
		Instance = new NGlyphSetMgr();
	return Instance;
}

void NGlyphSetMgr::AddGlyphSet(NGlyphSet* set, NHashedString setName, NHashedString variantName)
{
	glyphSets[setName].insert(set, variantName);
}

NGlyphSet* NGlyphSetMgr::GetGlyphSet(NHashedString setName, NHashedString variantName) const
{
	const NUtilMap<VariantMap, NHashedString>::Node* variants = glyphSets.find(setName);
	if (!variants)
		return nullptr;
	const VariantMap::Node* found = variants->entry.value.find(variantName);
	return found ? found->entry.value : nullptr;
}

void NGlyphSetMgr::RemoveGlyphSet(const NGlyphSet* set)
{
	for (NUtilMapIter<VariantMap, NHashedString> family(glyphSets); family.isValid(); family.next())
	{
		// Names are gathered first and removed after the walk, so the map does not change under
		// its iterator; one set may sit under several variants.
		NUtilVector<NHashedString> gone;
		for (NUtilMapIter<NGlyphSet*, NHashedString> variant(family.value()); variant.isValid(); variant.next())
		{
			if (variant.value() == set)
				gone.push(variant.key());
		}
		for (const NHashedString& name : gone)
			family.value().remove(name);
	}
}

void NGlyphSetMgr::Clear()
{
	glyphSets.clear();
}
