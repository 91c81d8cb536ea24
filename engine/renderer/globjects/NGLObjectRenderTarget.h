#pragma once

#include "NGLObject.h"

// A framebuffer object.
class NGLObjectRenderTarget : public NGLObject
{
};
