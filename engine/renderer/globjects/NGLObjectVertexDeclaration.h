#pragma once

#include "NGLObject.h"
#include "NUtilVector.h"
#include "NVertStr.h"

// The stream layout of a vertex buffer; no GL object of its own.
class NGLObjectVertexDeclaration : public NGLObject
{
public:
	NUtilVector<NVertStr> elements;
};
