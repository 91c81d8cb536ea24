#pragma once

#include "NActorEntity.h"

// The game's entity for everything a definition builds at run time but the player: room entities,
// effects and bullets. It has no input: with a physics component it steers as a body nobody
// drives, with only a spatial component it simply integrates, and either way it interpolates for
// drawing. Its components are looked up on every tick, so a definition may add or drop them.
class HalcEntity : public NActorEntity
{
	NRTTI_DECLARE(HalcEntity, NActorEntity)

public:
	HalcEntity() = default;
	// Renderables and collision shapes go before the components: a sprite's informant and a
	// shape's controller point into the components, and nothing may be left pointing at this.
	~HalcEntity() override;

	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

private:
	void CommitGameStep(float time);
};
