#pragma once

#include "NPoolRules.h"
#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

// A spendable pool, the twin of health without sides or knockback: every spend starts a short
// cooldown in which further spends are refused. Only game steps run the cooldown down. It reads
// no keys and saves nothing.
class NManaComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NManaComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// Spends the amount unless the pool is empty or the cooldown runs.
	void Damage(int amount, NHandle source);
	void Heal(int amount, NHandle source);

	static constexpr float Cooldown = 0.275f;

	int mana = 3;
	int maxMana = 3;
	float cooldownTime = 0.0f;
	NPoolCallback damageCallback = nullptr;
	NPoolCallback depletedCallback = nullptr;
};
