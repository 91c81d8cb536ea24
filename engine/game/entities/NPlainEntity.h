#pragma once

#include "NActorEntity.h"

class NMaterialInterface;
class NRenderableInterface;

// The engine's entity for things that are only drawn: renderables under generated names, a
// spatial state moved in game steps and interpolated in render ticks, and the two transforms
// simple effects ask for, "worldMat" and "wvpMat". Its renderables and their materials stay with
// whoever made them.
class NPlainEntity : public NActorEntity
{
	NRTTI_DECLARE(NPlainEntity, NActorEntity)

public:
	// With a renderable, a camera (the application's) and a spatial component.
	NPlainEntity();
	// Takes its renderables out of every render group and unlinks those that ask it for
	// parameters, so none is left asking a freed informant.
	~NPlainEntity() override;

	// Makes this entity the renderable's informant, gives it the material unless null, puts it
	// in the group and files it under "__PLAIN_<n>", n counted across all plain entities.
	void AddRenderable(NRenderableInterface* renderable, NMaterialInterface* material, NHashedString group);

	void Tick_CalcUpdate(float time, unsigned char group) override;
	// Integrates in game steps, interpolates in render ticks.
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString renderGroup;

	static int PlainEntityRenderableNum;
};
