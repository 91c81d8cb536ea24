/*
 * Spends from a pool behind a cooldown: Damage sets the timer and the tick counts it down in game
 * steps.
 */
#include "NManaComponent.h"

NHashedString NManaComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Mana");
	return Tag;
}

void NManaComponent::CollateSerialData(NDefFileNode&) {}

void NManaComponent::Tick_CalcUpdate(float time, unsigned char mask)
{
	if ((mask & NTickGroup_Game) != 0)
	{
		cooldownTime -= time;
	}
}

void NManaComponent::Tick_CommitUpdate(float, unsigned char) {}

void NManaComponent::Damage(int amount, NHandle source)
{
	if (mana <= 0 || NPoolRules::IsRunning(cooldownTime))
	{
		return;
	}
	// A spend larger than the pool still goes through: 5 asked of 2 leaves 0.
	NPoolRules::Lower(mana, amount);
	cooldownTime = Cooldown;
	NPoolRules::Report(owner, source, mana, damageCallback, depletedCallback);
}

void NManaComponent::Heal(int amount, NHandle)
{
	NPoolRules::Heal(mana, maxMana, amount);
}
