#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NUtilVector.h"

class NRenderableInterface;

// Renderables drawn together by the passes that list the group. It does not own
// its members; they are sorted in place before each draw.
class NRenderGroup
{
public:
	// One member's sort keys for one pass: the serials of its effect, technique
	// entry, material template and instance, renderable template and instance,
	// then its place in the list, so that members with equal keys keep their order.
	struct SortEntry
	{
		static const int KEY_COUNT = 6;
		uint64_t keys[KEY_COUNT];
		unsigned int place;
		NRenderableInterface* member;
	};

	explicit NRenderGroup(NHashedString name);

	// Appends the renderable unless it is listed already.
	void AddRenderable(NRenderableInterface* renderable);
	// Removes its first occurrence, keeping the order of the rest.
	void RemoveRenderable(NRenderableInterface* renderable);
	// Makes members that share an effect, technique, material and template adjacent, in an order
	// that is the same every run (the order those were made in).
	void SortRenderableList(NHashedString pass);
	static int SortRenderables(const SortEntry* a, const SortEntry* b, void* context);
	static SortEntry MakeSortEntry(NRenderableInterface* member, unsigned int place, NHashedString pass);

	bool enabled = true;
	NUtilVector<NRenderableInterface*> renderables;
	NHashedString name;

private:
	NUtilVector<SortEntry> sortScratch;
};
