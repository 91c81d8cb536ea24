#pragma once

#include "NSmallRoomObject.h"

// Base of every wrapper the renderer hands out as an opaque handle. A wrapper
// never deletes the GL object it names: the renderer deletes that first and
// then releases the wrapper through NGLObjMgr.
class NGLObject : public NSmallRoomObject
{
public:
	NGLObject() = default;
	virtual ~NGLObject() = default;

	// The GL name of the wrapped object; a uniform's location for uniform
	// handles; 0 for kinds that wrap no GL object.
	unsigned int glName = 0;
};
