#pragma once

#include "NHandle.h"
#include "NHandleRecord.h"
#include "NHandleSlots.h"
#include "NUtilMap.h"

// Process-wide registry from handle keys to live objects. Keys are handed out in
// increasing order and are not reused while their objects live.
class NHandleTable
{
public:
	NHandleTable();
	virtual ~NHandleTable();

	// The table, created with an empty map when there is none.
	// Asked for every handle made, copied, dropped or resolved, so the usual case stays inline.
	static NHandleTable* GetInstance() { return Instance != nullptr ? Instance : Create(); }

	NHandle AddHandle(NRTTIBase* object);
	void RemoveHandle(NHandle handle);
	NRTTIBase* GetResource(unsigned int key) const;
	// Handles do not keep objects alive: nothing is counted.
	void IncRefCt(unsigned int) {}
	void DecRefCt(unsigned int) {}

	static NHandleTable* Instance;
	static unsigned int NextKey;
	// Set while a shut-down has released the table; the next table made clears it.
	static bool bShutDown;
	// Moves on with every handle removed and every table released: only then can a look-up answer
	// differently, so whoever holds looked-up objects knows by it whether they need looking up again.
	static unsigned int Removals;

private:
	static NHandleTable* Create();
	unsigned int TakeKey() const;

	NUtilMap<NHandleRecord, unsigned int> records;
	// The latest handles' objects, answered before the records are searched.
	NHandleSlots recent;
};
