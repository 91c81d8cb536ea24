/*
 * Groups a technique's passes under its name for getShaderInfo to walk.
 */
#pragma once

#include "NGLObject.h"
#include "NString.h"
#include "NUtilVector.h"

class NGLObjectTechniquePass;

class NGLObjectTechnique : public NGLObject
{
public:
	NString name;
	NUtilVector<NGLObjectTechniquePass*> passes;
};
