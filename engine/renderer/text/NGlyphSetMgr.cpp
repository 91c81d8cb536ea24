#include "NGlyphSetMgr.h"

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

void NGlyphSetMgr::Clear()
{
	glyphSets.clear();
}
