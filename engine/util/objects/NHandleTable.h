#pragma once

#include "NHandle.h"
#include "NHandleRecord.h"
#include "NUtilMap.h"

// Process-wide registry from handle keys to live objects. Keys are handed out in
// increasing order and are not reused while their objects live.
class NHandleTable
{
public:
	NHandleTable();
	virtual ~NHandleTable();

	// The table, created with an empty map when there is none.
	static NHandleTable* GetInstance();

	NHandle AddHandle(NRTTIBase* object);
	void RemoveHandle(NHandle handle);
	NRTTIBase* GetResource(unsigned int key) const;
	void IncRefCt(unsigned int key);
	void DecRefCt(unsigned int key);

	static NHandleTable* Instance;
	static unsigned int NextKey;
	static bool bShutDown;

private:
	unsigned int TakeKey() const;

	NUtilMap<NHandleRecord, unsigned int> records;
};
