#pragma once

#include "NActorEntity.h"

// The one entity the player steers. For now it has no behaviour of its own: its movement,
// powerups, saved progress and sprite come with the player itself.
class Player : public NActorEntity
{
	NRTTI_DECLARE(Player, NActorEntity)

public:
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
