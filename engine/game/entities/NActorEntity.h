#pragma once

#include "NEntity.h"
#include "NShaderParamInformant.h"
#include "NTickableGameFixed.h"

// An entity that ticks itself with every game step and render update (it tells the two apart by
// the group it is given) and supplies shader parameters to its materials. It is in both tick
// lists from construction, at priority 0; nothing is ticked before the next step, by which time
// the derived class is complete.
//
// The bases are destroyed in reverse order: the actor leaves the tick lists before the entity
// base destroys its components, so no tick can reach a half-destroyed actor.
class NActorEntity : public NEntity, public NTickableGameFixed, public NShaderParamInformant
{
	// The run-time type knows the entity line alone: an actor is not asked for as a tickable.
	NRTTI_DECLARE(NActorEntity, NEntity)

public:
	void Tick_CalcUpdate(float time, unsigned char group) override = 0;
	void Tick_CommitUpdate(float time, unsigned char group) override = 0;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override = 0;
};
