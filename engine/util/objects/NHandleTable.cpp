#include "NHandleTable.h"

NHandleTable* NHandleTable::Instance = nullptr;
unsigned int NHandleTable::NextKey = 1;
bool NHandleTable::bShutDown = false;
unsigned int NHandleTable::Removals = 0;

NHandleTable::NHandleTable() = default;

NHandleTable::~NHandleTable()
{
	records.clear();
	++Removals;
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

// A table made after a shut-down released the last one (a later run in the same process, or
// objects made after the shut-down) is one that objects leave again as they go, or a handle of
// a deleted object would still lead to it. Keys never repeat across tables.
NHandleTable* NHandleTable::Create()
{
	bShutDown = false;
	Instance = new NHandleTable();
	return Instance;
}

// After the counter wraps, key 0 (the null handle) and keys of objects still alive
// are passed over, so no handle ever names a different object than its own.
unsigned int NHandleTable::TakeKey() const
{
	while (NextKey == 0 || records.exists(NextKey))
	{
		++NextKey;
	}
	return NextKey;
}

NHandle NHandleTable::AddHandle(NRTTIBase* object)
{
	unsigned int key = TakeKey();
	records[key].object = object;
	recent.Put(key, object);
	NHandle handle(key);
	++NextKey;
	return handle;
}

void NHandleTable::RemoveHandle(NHandle handle)
{
	// The record goes with its key, so there is no pointer left to clear first.
	records.remove(handle.GetKey());
	recent.Forget(handle.GetKey());
	++Removals;
}

NRTTIBase* NHandleTable::GetResource(unsigned int key) const
{
	NRTTIBase* object = nullptr;
	if (recent.Find(key, object))
	{
		return object;
	}
	// The const lookup answers a shared empty record for a missing key.
	return records[key].object;
}
