#pragma once

#include "NHashedString.h"
#include "NTimedSubroutine.h"
#include "POINT.h"

// The door wipe, run as "Door Transition" for 0.6 s: halfway, behind the closed wipe, the player
// is moved into the room (of another map when one is named) onto the target, and when it ends the
// room's remaining entities appear and the player shows again. Finished early, it makes the move
// it had not made yet.
class DoorTransition : public NTimedSubroutine
{
public:
	static constexpr const char* NAME = "Door Transition";
	static constexpr float DURATION = 0.6f;
	static constexpr float MIDPOINT = 0.3f;

	// The null map keeps the current map; checkpoint records one at each entity carrying the
	// target name.
	DoorTransition(NHashedString map, POINT room, NHashedString target, bool checkpoint);

	// Empties the room, hides the player and runs a new wipe in place of a running one, which
	// finishes first.
	static void Start(NHashedString map, POINT room, NHashedString target, bool checkpoint);
	// The move itself, at once: the map when it differs, the room compiled, its entities (only the
	// named ones when namedOnly) created, the player placed on the last entity carrying the target
	// name (or the room's centre), settled and checkpointed. Takes everything by value, since
	// compiling the room deletes whatever entity asked for the move.
	static void Arrive(NHashedString map, POINT room, NHashedString target, bool checkpoint, bool namedOnly);

	bool Update(float time, float delta) override;
	void Deinit() override;

	NHashedString map;
	POINT room;
	NHashedString target;
	bool checkpoint = false;
	bool moved = false;

private:
	void Move();
};
