#pragma once

#include "NGLObject.h"

class NGLObjectSampler;

// One active uniform of a pass's program; glName holds its location.
class NGLObjectShaderParamHandle : public NGLObject
{
public:
	NGLObjectSampler* sampler = nullptr;
	int uniformIndex = 0;
	int arraySize = 0;
	unsigned int uniformType = 0;
};
