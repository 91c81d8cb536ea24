/*
 * Damage makes its refusals first, then opens the window, pushes the body, lowers the pool and
 * reports, so the callbacks see a finished hit. The tick counts the same window down and ends the
 * knockback when it closes. Sibling components are looked up on every call, and a missing one only
 * drops its own part.
 */
#include "NHealthComponent.h"

#include "NAllegianceComponent.h"
#include "NEntity.h"
#include "NKnockbackComponent.h"
#include "NSpatialComponent.h"

NHashedString NHealthComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Health");
	return Tag;
}

void NHealthComponent::CollateSerialData(NDefFileNode&) {}

void NHealthComponent::Tick_CalcUpdate(float time, unsigned char mask)
{
	if ((mask & NTickGroup_Game) == 0)
	{
		return;
	}
	// Taken before the subtraction, so only the step that crosses zero lands the body: a window of
	// 0.275 in steps of 0.1 closes on the third.
	const bool wasRunning = invulnerableTime > 0.0f;
	invulnerableTime -= time;
	NKnockbackComponent* const knockback = Resolve<NKnockbackComponent>(this);
	if (wasRunning && invulnerableTime <= 0.0f && knockback != nullptr)
	{
		knockback->Landed();
	}
}

void NHealthComponent::Tick_CommitUpdate(float, unsigned char) {}

void NHealthComponent::Damage(int amount, NHandle source)
{
	NRTTIBase* const sourceObject = source;
	if (!PassesAllegiance(sourceObject) || health <= 0 || NPoolRules::IsRunning(invulnerableTime))
	{
		return;
	}
	const NAllegianceComponent* const side = Resolve<NAllegianceComponent>(this);
	// The window opens before the callbacks run, so a hit they deal to this same entity in return
	// is refused.
	invulnerableTime = side != nullptr && side->allegiance == 1 ? LongWindow : Window;
	KnockBackFrom(sourceObject);
	NPoolRules::Lower(health, amount);
	NPoolRules::Report(owner, source, health, damageCallback, deathCallback);
}

void NHealthComponent::Heal(int amount, NHandle)
{
	NPoolRules::Heal(health, maxHealth, amount);
}

bool NHealthComponent::PassesAllegiance(NRTTIBase* source)
{
	NAllegianceComponent* const mine = Resolve<NAllegianceComponent>(this);
	if (source == nullptr || mine == nullptr)
	{
		return true;
	}
	return NAllegianceComponent::IsEnemy(mine, Resolve<NAllegianceComponent>(source));
}

void NHealthComponent::KnockBackFrom(NRTTIBase* source)
{
	NKnockbackComponent* const knockback = Resolve<NKnockbackComponent>(this);
	NSpatialComponent* const mine = Resolve<NSpatialComponent>(this);
	NSpatialComponent* const theirs = Resolve<NSpatialComponent>(source);
	if (knockback != nullptr && mine != nullptr && theirs != nullptr)
	{
		knockback->KnockBack(Normalize(mine->currentState.position - theirs->currentState.position), 1.0f);
	}
}
