#pragma once

#include <limits>

#include "NHashedString.h"
#include "NVec3.h"

class NCollisionInterface;

// One contact of a sweep or one overlap of an overlap query. A fresh result has met nothing: no
// shape, zero vectors and a time of positive infinity.
class NCollisionResult
{
public:
	// The shape met; not owned.
	NCollisionInterface* other = nullptr;
	// The moving shape's reference point at the contact.
	NVec3 position;
	// The surface normal as callers see it; the mover's controller may rewrite it.
	NVec3 normal;
	// The normal before the controller's rewrite; the world sweep responds to this one.
	NVec3 geometricNormal;
	// Fraction of the swept segment at which the contact happens.
	float time = std::numeric_limits<float>::infinity();
	// A label for callers; the collision list never sets it.
	NHashedString name;
};
