/*
 * Blends a slide's kept and full motion separately along and across WorldUp, starting from the
 * process-wide factors defined here.
 */
#include "NPhysicsGlobals.h"

#include "NCollisionInterfaceController.h"

NVec3 NPhysicsGlobals::WorldUp(0.0f, 0.0f, 1.0f);
float NPhysicsGlobals::SlideAlphaVertical = 0.0f;
float NPhysicsGlobals::SlideAlphaHorizontal = 0.0f;

NVec3 NPhysicsGlobals::GiveBackSlide(const NVec3& kept, const NVec3& full, NCollisionInterfaceController* controller,
                                     bool fromSweptMove)
{
	const NVec3 keptUp = Projection(kept, WorldUp);
	const NVec3 fullUp = Projection(full, WorldUp);
	const NVec3 keptAcross = kept - keptUp;
	const NVec3 fullAcross = full - fullUp;
	// Local copies, so a controller's override lasts for this call only.
	float horizontal = SlideAlphaHorizontal;
	float vertical = SlideAlphaVertical;
	if (controller != nullptr)
	{
		controller->OverrideSlideAlphas(horizontal, vertical, fromSweptMove);
	}
	// Each part is interpolated linearly: 3 kept of 5 across with horizontal 0.5 gives 4.
	return keptAcross + (fullAcross - keptAcross) * horizontal + keptUp + (fullUp - keptUp) * vertical;
}
