/*
 * Adds a dynamic flag, off by default, to the buffer's GL name.
 */
#pragma once

#include "NGLObject.h"

class NGLObjectIndexBuffer : public NGLObject
{
public:
	bool isDynamic = false;
};
