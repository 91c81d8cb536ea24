#pragma once

#include "NGLObject.h"
#include "NHashedString.h"

// A sampler uniform of a technique pass and the texture unit it was given.
class NGLObjectSampler : public NGLObject
{
public:
	int textureUnit = -1;
	NHashedString name;
};
