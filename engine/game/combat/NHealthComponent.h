#pragma once

#include "NPoolRules.h"
#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

// Hit points that damage lowers and healing restores. Every hit that lands opens a short window in
// which further hits are refused, knocks the entity back away from its source and is reported to
// the game's callbacks. Only game steps run the window down. It reads no keys and saves nothing.
class NHealthComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NHealthComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	// Runs the window down in game steps; the step that closes it lands the knockback.
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// Refused when the source is no enemy of a receiver that has a side (a source without a side
	// is none), when already dead, or inside the window. A source that is gone or null passes.
	void Damage(int amount, NHandle source);
	void Heal(int amount, NHandle source);

	// The windows: a receiver of side 1 is given the long one.
	static constexpr float Window = 0.275f;
	static constexpr float LongWindow = 1.0f;

	int health = 3;
	int maxHealth = 3;
	// Counts on below zero once the window is over.
	float invulnerableTime = 0.0f;
	NPoolCallback damageCallback = nullptr;
	NPoolCallback deathCallback = nullptr;

private:
	bool PassesAllegiance(NRTTIBase* source);
	void KnockBackFrom(NRTTIBase* source);
};
