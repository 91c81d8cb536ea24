/*
 * Keeps a shared list of GL objects and deletes them on release.
 */
#include "NGLObjMgr.h"

#include "NGLObject.h"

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
	for (unsigned int i = 0; i < objects.count; ++i)
	{
		if (objects[i] == object)
		{
			objects.erase(i, 1);
			break;
		}
	}
	// Runs even when the object was not in the list.
	delete object;
}
