#include "NDefMgr.h"

NDefMgr* NDefMgr::Instance = nullptr;

NDefMgr::NDefMgr() : Delegate(nullptr) {}

NDefMgr* NDefMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NDefMgr();
	}
	return Instance;
}

void NDefMgr::Clear()
{
	DefMap.clear();
}

NDefFile& NDefMgr::GetDefMapRef(NHashedString name)
{
	if (auto* cached = DefMap.find(name))
	{
		return cached->entry.value;
	}
	// Loaded in place: map nodes never move, so the reference stays good even when the
	// delegate asks for further files.
	NDefFile& file = DefMap[name];
	file.LoadCooked(name.getString());
	if (Delegate)
	{
		Delegate(file, name);
	}
	return file;
}
