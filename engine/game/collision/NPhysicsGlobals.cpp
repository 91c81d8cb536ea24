#include "NPhysicsGlobals.h"

NVec3 NPhysicsGlobals::WorldUp(0.0f, 0.0f, 1.0f);
float NPhysicsGlobals::SlideAlphaVertical = 0.0f;
float NPhysicsGlobals::SlideAlphaHorizontal = 0.0f;
