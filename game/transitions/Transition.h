#pragma once

#include "NTimedSubroutine.h"
#include "NVec3.h"
#include "POINT.h"
#include "TransitionType.h"

// The room scroll, run as "Room Transition": the transition camera, through which the room left is
// drawn, and the room camera move in step, first aligning on the axis that does not scroll so that
// the old room shows exactly, then scrolling by the room offset. It cannot be skipped. When it ends
// the cameras stand at their ends, the old room's meshes are hidden and the new room's remaining
// entities are made.
class Transition : public NTimedSubroutine
{
public:
	// Seconds per pixel moved at a TransitionSpeed of 1.
	static constexpr float SECONDS_PER_PIXEL = 0.0048828125f;

	// offset: the scroll in rooms; shift: the move already given to the room camera on the axes
	// that do not scroll. Reads the transition camera, the player and TransitionSpeed (negative or
	// not finite counts as 0) from the running game. Any type but scrolled is instant.
	Transition(TransitionType type, POINT offset, NVec3 shift, bool checkpoint);

	void Init() override;
	bool Update(float time, float delta) override;
	void Deinit() override;
	// Both cameras for elapsed time t, linear within each phase.
	void UpdateCameras(float t);

	TransitionType type = TRANSITION_INSTANT;
	bool checkpoint = false;
	// The transition camera's places, in the old room's coordinates.
	NVec3 transitionStart;
	NVec3 transitionAligned;
	NVec3 transitionEnd;
	// The room camera's, in the new room's.
	NVec3 roomTarget;
	NVec3 roomEnd;
	NVec3 roomScrollStart;
	NVec3 roomStart;
	float alignmentTime = 0.0f;
	float scrollTime = 0.0f;

private:
	static float Speed();
};
