#include "NLangMgr.h"

#include "NLangSens.h"
#include "NPointerList.h"

NLangMgr* NLangMgr::Instance = nullptr;

NLangMgr::~NLangMgr()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

void NLangMgr::Register(NLangSens* object)
{
	objects.push(object);
}

void NLangMgr::Unregister(NLangSens* object)
{
	ListRemoveFirst(objects, object);
}

void NLangMgr::InvalidateAll()
{
	// The count is read again after each call: an object may enrol or leave meanwhile.
	for (unsigned int i = 0; i < objects.count; ++i)
	{
		objects[i]->OnLanguageChanged();
	}
}
