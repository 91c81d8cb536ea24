#pragma once

#include "NActorEntity.h"
#include "NHashedString.h"
#include "NString.h"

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

	// The settings of the room or region being entered, handed over by room compilation in this
	// order; virtual so that the player's modes and tests can take them.
	virtual void SetBGMusic(NString const& music);
	virtual void SetSprite(NString const& sheet);
	virtual void SetSafeSpace(bool safe);
	virtual void SetSwimmingRegion(bool water, bool toxic);
	virtual void SetSpeedrun(bool onCourse, bool active, NHashedString course);
	virtual void SetBuildMinimap(bool build, NString const& minimap);

	bool overworld = false;
	// Seconds during which one-way lines let the player fall through them.
	float dropThroughTimer = 0.0f;

	// Room settings as room compilation last handed them over.
	NString musicName;
	NString spriteSheet;
	bool safeSpace = false;
	bool regionWater = false;
	// Only ever true together with regionWater.
	bool regionToxic = false;
};
