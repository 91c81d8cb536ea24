#pragma once

#include "NHashedString.h"

class NComponent;

// The answers of an entity's latest component look-ups by class name, so that asking again costs
// no search of its component map: found components, and misses too, which would otherwise ask every
// component. Any name may take any place, so the few names one entity is asked for in turn never
// push each other out; when every place is taken the oldest answer goes. The entity forgets them
// all whenever its components change.
class NComponentCache
{
public:
	NComponentCache() { Clear(); }

	// Whether the answer for the name is kept; when it is, the answer (null for a miss) is put in found.
	bool Find(NHashedString name, NComponent*& found) const
	{
		for (unsigned int i = 0; i < SlotCount; ++i)
		{
			if (ids[i] == name.id)
			{
				found = components[i];
				return true;
			}
		}
		return false;
	}

	// Only for a name that Find does not know.
	void Store(NHashedString name, NComponent* component)
	{
		ids[next] = name.id;
		components[next] = component;
		next = (next + 1) % SlotCount;
	}

	void Clear()
	{
		const int empty = NHashedString().id;
		for (unsigned int i = 0; i < SlotCount; ++i)
		{
			ids[i] = empty;
			components[i] = nullptr;
		}
		next = 0;
	}

private:
	static const unsigned int SlotCount = 8;

	// An empty place holds the null name's id, which no class has.
	int ids[SlotCount];
	NComponent* components[SlotCount];
	unsigned int next;
};
