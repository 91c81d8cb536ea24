#pragma once

#include "NQuat.h"
#include "NVec3.h"

class NCollisionResult;
class NRTTIBase;

// Whatever places a collision shape in the world (in practice an entity's spatial component):
// it gives the shape's position, rotation and scale, names the object that owns the shape, and
// may adjust what the world sweep makes of a contact while its shape is the one moving.
class NCollisionInterfaceController
{
public:
	virtual ~NCollisionInterfaceController() = default;

	virtual NVec3 GetPosition() = 0;
	virtual NQuat GetRotation() = 0;
	virtual NVec3 GetScale() = 0;
	virtual NRTTIBase* GetCollisionOwner() = 0;
	// Called for every contact the world sweep accepts for this controller's moving shape.
	virtual void OverrideCollisionResult(NCollisionResult& result) = 0;
	// Called before a slide with the two blend factors; the world sweep passes false as the flag.
	virtual void OverrideSlideAlphas(float& horizontal, float& vertical, bool fromMove) = 0;
};
