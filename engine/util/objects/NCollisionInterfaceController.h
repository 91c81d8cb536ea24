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
	NCollisionInterfaceController() = default;
	// A copy keeps none of the other's fields: it reads its position through the call until it
	// says where its own is kept.
	NCollisionInterfaceController(const NCollisionInterfaceController&) {}
	NCollisionInterfaceController& operator=(const NCollisionInterfaceController&) { return *this; }
	virtual ~NCollisionInterfaceController() = default;

	virtual NVec3 GetPosition() = 0;
	// What GetPosition answers, read in place when the controller keeps it in a field: the world
	// sweeps ask for the position of every listed shape in every pass.
	NVec3 Position() { return heldPosition != nullptr ? *heldPosition : GetPosition(); }
	virtual NQuat GetRotation() = 0;
	virtual NVec3 GetScale() = 0;
	virtual NRTTIBase* GetCollisionOwner() = 0;
	// Called for every contact the world sweep accepts for this controller's moving shape.
	virtual void OverrideCollisionResult(NCollisionResult& result) = 0;
	// Called before a slide with the two blend factors; the world sweep passes false as the flag.
	virtual void OverrideSlideAlphas(float& horizontal, float& vertical, bool fromMove) = 0;

protected:
	// Set by a controller whose GetPosition (which it then makes final) answers this field of its own.
	const NVec3* heldPosition = nullptr;
};
