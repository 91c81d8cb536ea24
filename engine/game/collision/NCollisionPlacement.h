#pragma once

#include "NMat4.h"
#include "NVec3.h"

class NCollisionInterfaceController;

// Where a controller puts a shape: its position, rotation (as a matrix) and per-axis scale, read once.
// A shape without a controller sits at the origin, unturned, at scale 1.
class NCollisionPlacement
{
public:
	explicit NCollisionPlacement(NCollisionInterfaceController* controller);

	// The local point scaled per axis, then turned.
	NVec3 ScaledThenTurned(const NVec3& point) const;
	// The local point turned, scaled per axis, then moved to the position.
	NVec3 ToWorld(const NVec3& point) const;

	NVec3 position;
	NMat4 rotation;
	NVec3 scale{1.0f, 1.0f, 1.0f};
};
