#pragma once

#include <optional>

#include "NCollisionInterfaceController.h"
#include "NCollisionResult.h"
#include "NComponent.h"
#include "NQuat.h"
#include "NVec2.h"
#include "NVec3.h"

// The tests' controller of a collision shape: a component (so that shapes resolve to its entity) with
// the shape's position, rotation and scale as plain fields. As the controller of a mover it can rewrite
// the normals of accepted contacts and set the slide factors, and it counts the contacts it was shown.
class TestPlacement : public NComponent, public NCollisionInterfaceController
{
	NRTTI_DECLARE(TestPlacement, NComponent)

public:
	explicit TestPlacement(const NVec3& position = NVec3()) : position(position) {}

	NVec3 GetPosition() override { return position; }
	NQuat GetRotation() override { return rotation; }
	NVec3 GetScale() override { return scale; }
	NRTTIBase* GetCollisionOwner() override { return this; }

	void OverrideCollisionResult(NCollisionResult& result) override
	{
		++contactsShown;
		if (rewrittenNormal)
		{
			result.normal = *rewrittenNormal;
		}
	}

	void OverrideSlideAlphas(float& horizontal, float& vertical, bool) override
	{
		if (slideAlphas)
		{
			horizontal = slideAlphas->x;
			vertical = slideAlphas->y;
		}
	}

	NVec3 position;
	NQuat rotation;
	NVec3 scale{1.0f, 1.0f, 1.0f};
	std::optional<NVec3> rewrittenNormal;
	// Horizontal, then vertical.
	std::optional<NVec2> slideAlphas;
	int contactsShown = 0;
};
