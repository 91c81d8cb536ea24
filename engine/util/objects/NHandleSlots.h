#pragma once

class NRTTIBase;

// The objects of handles by key, one slot per key modulo the slot count, so that most look-ups of
// live objects read one slot instead of walking the table's tree. A slot stays with the key that
// took it until that key is removed: keys only grow, so a newer key taking it would leave the
// long-lived objects (a room's actors, asked for every step) to the tree once enough short-lived
// ones (effects) have come and gone. Slots are written only when a handle is made or removed, never
// by a look-up, so look-ups stay pure reads.
class NHandleSlots
{
public:
	static const unsigned int SlotCount = 1024;

	// The key's object, when its slot is free.
	void Put(unsigned int key, NRTTIBase* object)
	{
		Slot& slot = slots[key % SlotCount];
		if (slot.key == 0)
		{
			slot.key = key;
			slot.object = object;
		}
	}

	void Forget(unsigned int key)
	{
		Slot& slot = slots[key % SlotCount];
		if (slot.key == key)
		{
			slot = Slot();
		}
	}

	// True, with the object, when the key holds its slot.
	bool Find(unsigned int key, NRTTIBase*& object) const
	{
		const Slot& slot = slots[key % SlotCount];
		object = slot.object;
		return slot.key == key && key != 0;
	}

private:
	struct Slot
	{
		unsigned int key = 0;
		NRTTIBase* object = nullptr;
	};

	Slot slots[SlotCount];
};
