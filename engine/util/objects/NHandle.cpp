/*
 * Looks the key up in the table at each use, so a handle holds no pointer that could go stale.
 */
#include "NHandle.h"

#include "NHandleTable.h"

NHandle::NHandle() : key(0) {}

NHandle::NHandle(unsigned int key) : key(key)
{
	NHandleTable::GetInstance()->IncRefCt(key);
}

NHandle::~NHandle()
{
	// After a shut-down GetInstance would create a new table and clear the flag, so a late handle
	// must not call it.
	if (!NHandleTable::bShutDown)
	{
		NHandleTable::GetInstance()->DecRefCt(key);
	}
}

NHandle::operator NRTTIBase*() const
{
	return NHandleTable::GetInstance()->GetResource(key);
}

NRTTIBase* NHandle::operator->() const
{
	return NHandleTable::GetInstance()->GetResource(key);
}
