#pragma once

#include "NGLObject.h"
#include "NUtilVector.h"

class NGLObjectTechnique;

// Root of one compiled effect: its techniques in the order of the technique list.
class NGLObjectShader : public NGLObject
{
public:
	NUtilVector<NGLObjectTechnique*> techniques;
};
