/*
 * Copies a controller's placement once, so a later move of the controller needs a new object.
 */
#include "NCollisionPlacement.h"

#include "NCollisionInterfaceController.h"

namespace
{
NVec3 PerAxis(const NVec3& a, const NVec3& b)
{
	return NVec3(a.x * b.x, a.y * b.y, a.z * b.z);
}
} // namespace

NCollisionPlacement::NCollisionPlacement(NCollisionInterfaceController* controller)
{
	if (controller == nullptr)
	{
		return;
	}
	position = controller->GetPosition();
	rotation = controller->GetRotation().toMatrix(false);
	scale = controller->GetScale();
}

NVec3 NCollisionPlacement::ScaledThenTurned(const NVec3& point) const
{
	// Order matters under uneven scale: with scale (2, 1, 1) and a quarter turn from +x to +y, (1,
	// 0, 0) becomes (0, 2, 0) here.
	return rotation * PerAxis(scale, point);
}

NVec3 NCollisionPlacement::ToWorld(const NVec3& point) const
{
	return PerAxis(scale, rotation * point) + position;
}
