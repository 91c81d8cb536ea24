/*
 * Keeps a group's member list and orders it for a pass so that neighbours share as much state as
 * possible. SortRenderableList turns each member into an entry of serials, sorts the entries and
 * writes the members back into the same list. The frame walk depends on this order to find runs
 * that use one technique.
 */
#include "NRenderGroup.h"

#include "NMaterial.h"
#include "NMaterialInst.h"
#include "NPointerList.h"
#include "NRenderable.h"
#include "NRenderableInst.h"
#include "NShader.h"
#include "NTechnique.h"
#include "QuickSort.h"

namespace
{
// Addresses would group as well, but they change from run to run and with them the blending
// order of overlapping translucent members.
template <class T> uint64_t SerialOf(const T* object)
{
	// Zero is the smallest key, so nothing sorts before a missing object.
	return object ? object->serial.value : 0;
}
} // namespace

NRenderGroup::NRenderGroup(NHashedString groupName) : name(groupName)
{
	sortScratch.noShrink = true;
}

void NRenderGroup::AddRenderable(NRenderableInterface* renderable)
{
	ListAddUnique(renderables, renderable);
}

void NRenderGroup::RemoveRenderable(NRenderableInterface* renderable)
{
	ListRemoveFirst(renderables, renderable);
}

NRenderGroup::SortEntry NRenderGroup::MakeSortEntry(NRenderableInterface* member, unsigned int place,
                                                    NHashedString pass)
{
	NMaterialInterface* material = member->GetMaterial();
	NTechnique* technique = material ? material->GetTechniqueForPass(pass) : nullptr;
	SortEntry entry;
	entry.keys[0] = SerialOf(technique ? technique->shader : nullptr);
	entry.keys[1] = SerialOf(technique);
	entry.keys[2] = SerialOf(material ? material->GetTemplate() : nullptr);
	entry.keys[3] = SerialOf(material ? material->GetInstance() : nullptr);
	entry.keys[4] = SerialOf(member->GetTemplate());
	entry.keys[5] = SerialOf(member->GetInstance());
	entry.place = place;
	entry.member = member;
	return entry;
}

// The first differing key decides: keys starting 3, 5 come before keys starting 3, 7, whatever
// follows.
int NRenderGroup::SortRenderables(const SortEntry* a, const SortEntry* b, void*)
{
	for (int k = 0; k < SortEntry::KEY_COUNT; ++k)
	{
		if (a->keys[k] != b->keys[k])
			return a->keys[k] < b->keys[k] ? -1 : 1;
	}
	// The place settles ties, so the result does not depend on QuickSort being stable.
	if (a->place != b->place)
		return a->place < b->place ? -1 : 1;
	return 0;
}

void NRenderGroup::SortRenderableList(NHashedString pass)
{
	const unsigned int count = renderables.count;
	if (count == 0)
		return;
	sortScratch.setSize(count);
	// Keys are gathered once per member, so the comparisons need no virtual calls.
	for (unsigned int i = 0; i < count; ++i)
		sortScratch[i] = MakeSortEntry(renderables[i], i, pass);
	QuickSort(sortScratch.array, count, SortRenderables, nullptr);
	// The new order is also the one that settles ties in the next sort.
	for (unsigned int i = 0; i < count; ++i)
		renderables[i] = sortScratch[i].member;
}
