#pragma once

#include "NActorEntity.h"

// The one entity the player steers: its place in the world and the base it may ride on. Its
// movement, powerups, saved progress and sprite come with the player's own behaviour.
class Player : public NActorEntity
{
	NRTTI_DECLARE(Player, NActorEntity)

public:
	Player();

	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Whether the loaded map is an overworld map, as map loading hands it over; the overworld
	// movement reads it.
	void SetOverworld(bool overworld);

	bool overworld = false;
	// Seconds during which one-way lines let the player fall through them.
	float dropThroughTimer = 0.0f;
};
