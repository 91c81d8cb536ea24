/*
 * Adds a dynamic flag, off by default, to a GL object.
 */
#pragma once

#include "NGLObject.h"

class NGLObjectVertexBuffer : public NGLObject
{
public:
	bool isDynamic = false;
};
