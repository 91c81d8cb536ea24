/*
 * Sorts pairs of components into enemies or friends; the two tests are exact opposites for every
 * pair, nulls included.
 */
#include "NAllegianceComponent.h"

NHashedString NAllegianceComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Allegiance");
	return Tag;
}

void NAllegianceComponent::CollateSerialData(NDefFileNode&) {}

bool NAllegianceComponent::IsEnemy(NAllegianceComponent* a, NAllegianceComponent* b)
{
	return a != nullptr && b != nullptr && a->allegiance != b->allegiance;
}

bool NAllegianceComponent::IsFriendly(NAllegianceComponent* a, NAllegianceComponent* b)
{
	// The null checks come first, so a missing component is never dereferenced.
	return a == nullptr || b == nullptr || a->allegiance == b->allegiance;
}
