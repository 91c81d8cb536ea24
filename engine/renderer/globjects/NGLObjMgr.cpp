/*
 * Creates the registry on first use and keeps its list in step with wrapper lifetimes.
 */
#include "NGLObjMgr.h"

#include "NGLObject.h"
#include "NPointerList.h"

NGLObjMgr* NGLObjMgr::Instance = nullptr;

NGLObjMgr* NGLObjMgr::GetInstance()
{
	if (!Instance)
		Instance = new NGLObjMgr();
	return Instance;
}

void NGLObjMgr::AddObject(NGLObject* object)
{
	objects.push(object);
}

void NGLObjMgr::ReleaseObject(NGLObject* object)
{
	if (!object)
		return;
	// Unlisted first, so the list keeps no dangling entry.
	ListRemoveFirst(objects, object);
	delete object;
}
