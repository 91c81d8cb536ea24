#pragma once

class NRTTIBase;

// One entry of the handle table. The count is kept for the record's layout only:
// handles never keep an object alive, so nothing changes it.
struct NHandleRecord
{
	NRTTIBase* object = nullptr;
	int refCount = 0;
};
