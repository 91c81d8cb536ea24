/*
 * Gives render buffers their own type; the state is all NGLObject's.
 */
#pragma once

#include "NGLObject.h"

class NGLObjectRenderBuffer : public NGLObject
{
};
