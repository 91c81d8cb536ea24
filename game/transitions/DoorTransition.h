#pragma once

#include "NHashedString.h"
#include "NTimedSubroutine.h"
#include "POINT.h"

class FrameQuad;

// The door wipe, run as "Door Transition" for 0.6 s: the black wipe comes down over the frame, at
// 0.3 s, behind it, the player is moved into the room (of another map when one is named) onto the
// target, and the wipe goes on down and off; when it ends the room's remaining entities appear and
// the player shows again. Ended early, it makes the move it had not made yet.
class DoorTransition : public NTimedSubroutine
{
public:
	static constexpr const char* NAME = "Door Transition";
	static constexpr float DURATION = 0.6f;
	static constexpr float MIDPOINT = 0.3f;
	// The wipe's offset while no wipe runs: far below the frame.
	static constexpr float WIPE_AWAY = 100.0f;

	// The null map keeps the current map; checkpoint records one at each entity carrying the
	// target name.
	DoorTransition(NHashedString map, POINT room, NHashedString target, bool checkpoint);

	// Ends a running wipe, whose end shows the player and its room's entities, then empties the
	// room, hides the player and runs a new wipe.
	static void Start(NHashedString map, POINT room, NHashedString target, bool checkpoint);
	// The move itself, at once: the map when it differs, the room compiled, its entities (only the
	// named ones when namedOnly) created, the player placed on the last entity carrying the target
	// name (or the room's centre), settled and checkpointed. Takes everything by value, since
	// compiling the room deletes whatever entity asked for the move.
	static void Arrive(NHashedString map, POINT room, NHashedString target, bool checkpoint, bool namedOnly);
	// The wipe's vertical offset at t seconds: from -2 up to 0 by 0.25 s, held to 0.35 s, then on to
	// 2 at the end (in clip units: 0 covers the frame, 2 and -2 leave it clear).
	static float WipeOffsetAt(float t);

	void Init() override;
	bool Update(float time, float delta) override;
	void Deinit() override;
	// The move at the first time at or past the middle, then the wipe's offset for the time.
	void UpdateWipe(float t);

	NHashedString map;
	POINT room;
	NHashedString target;
	bool checkpoint = false;
	// The time the wipe was last updated for; below 0 before the first update.
	float lastWipeTime = -1.0f;

private:
	static FrameQuad* WipeQuad();
	// The second component of the wipe's "Offset".
	static void SetWipeOffset(float offset);
};
