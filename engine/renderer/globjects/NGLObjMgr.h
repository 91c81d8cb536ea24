#pragma once

#include "NUtilVector.h"

class NGLObject;

// Registry of every live GL-object wrapper, in order of creation. It owns the
// list only: destroying the registry deletes no wrapper.
class NGLObjMgr
{
public:
	static NGLObjMgr* GetInstance();

	// Appends a wrapper made by the renderer.
	void AddObject(NGLObject* object);
	// Unlists the first entry equal to the object and deletes the object, listed or
	// not; a null object does nothing.
	void ReleaseObject(NGLObject* object);

	NUtilVector<NGLObject*> objects;

	static NGLObjMgr* Instance;
};
