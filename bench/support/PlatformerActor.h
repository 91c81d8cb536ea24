#pragma once

#include "NActorEntity.h"
#include "NVec3.h"

// An entity that drives its physics component every game step in the call order of the game's
// moving entities: the player's, with the move and the jump control set before the step, or the
// generic actor's, without input. Its render tick interpolates its spatial state. Components come
// from whoever builds it (spatial, collision and physics at least).
class PlatformerActor : public NActorEntity
{
	NRTTI_DECLARE(PlatformerActor, NActorEntity)

public:
	enum Driver
	{
		Driver_Actor,
		Driver_Player
	};

	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The jump control from the next step on, as the player reads it: held, and pressed on the
	// first step it is held.
	void HoldJump(bool held);

	Driver driver = Driver_Actor;
	// The player's move attempt, in units per second.
	NVec3 move;
	bool jumpHeld = false;
	bool jumpPressed = false;
};
