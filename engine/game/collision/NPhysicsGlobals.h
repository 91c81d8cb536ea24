#pragma once

#include "NVec3.h"

class NCollisionInterfaceController;

// Process-wide movement settings: the up axis every floor, wall and fall is measured against, and how
// much of a slide's lost length is given back across and along it (0: a pure slide, 1: all of it).
class NPhysicsGlobals
{
public:
	// (0, 0, 1) at start; the game sets (0, -1, 0) for side-view maps.
	static NVec3 WorldUp;
	static float SlideAlphaVertical;
	static float SlideAlphaHorizontal;

	// A slide that kept only part of the full motion: the part the surface took is given back by
	// the slide factors, which the mover's controller, if any, may adjust first.
	static NVec3 GiveBackSlide(const NVec3& kept, const NVec3& full, NCollisionInterfaceController* controller,
	                           bool fromSweptMove);
};
