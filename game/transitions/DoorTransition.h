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
	static constexpr float DURATION = 0.6f;
	static constexpr float MIDPOINT = 0.3f;

	// The null map keeps the current map; checkpoint records one at each entity carrying the
	// target name.
	DoorTransition(NHashedString map, POINT room, NHashedString target, bool checkpoint);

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
