#include "NLangSens.h"

#include "NLangMgr.h"

NLangSens::NLangSens()
{
	if (!NLangMgr::Instance)
	{
		NLangMgr::Instance = new NLangMgr();
	}
	NLangMgr::Instance->Register(this);
}

// A copy is an object of its own and is enrolled as such.
NLangSens::NLangSens(const NLangSens&) : NLangSens() {}

NLangSens::~NLangSens()
{
	// Once the registry is gone (shut-down) there is nothing to leave.
	if (NLangMgr::Instance)
	{
		NLangMgr::Instance->Unregister(this);
	}
}
