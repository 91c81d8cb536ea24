#pragma once

#include "NHashedString.h"

class NComponent;

// The answers of an entity's latest component look-ups by class name, so that asking again costs
// no search of its component map: found components, and misses too, which would otherwise ask every
// component. Each name has one place, by its id; a name met in that place replaces the one kept
// there. The entity forgets them all whenever its components change.
class NComponentCache
{
public:
	// Whether the answer for the name is kept; when it is, the answer (null for a miss) is put in found.
	bool Find(NHashedString name, NComponent*& found) const
	{
		const Slot& slot = slots[SlotOf(name)];
		found = slot.component;
		return slot.name == name;
	}

	void Store(NHashedString name, NComponent* component) { slots[SlotOf(name)] = Slot{name, component}; }

	void Clear()
	{
		for (Slot& slot : slots)
		{
			slot = Slot();
		}
	}

private:
	static const unsigned int SlotCount = 8;

	// An empty slot holds the null name, which no class has.
	struct Slot
	{
		NHashedString name;
		NComponent* component = nullptr;
	};

	// An id's low bits tell its bucket in the name table, the bits above its place there.
	static unsigned int SlotOf(NHashedString name)
	{
		const unsigned int id = static_cast<unsigned int>(name.id);
		return (id ^ id >> 10) % SlotCount;
	}

	Slot slots[SlotCount];
};
