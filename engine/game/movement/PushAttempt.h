#pragma once

#include "NHandle.h"
#include "NVec3.h"

// One queued push: the entity to move and the displacement to sweep it by.
struct PushAttempt
{
	NHandle target;
	NVec3 push;
};
