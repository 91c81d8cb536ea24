/*
 * Turns a definition's make and model pair into the powerup number a pickup holds, after the base
 * class has read its share of the node.
 */
#include "PowerupComponent.h"

#include "HalcPowerups.h"

void PowerupComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString MakeKey("Make");
	static const NHashedString ModelKey("Model");
	NSerialComponent::ApplyDefinitionData(node);
	if (!node.Pairs.exists(MakeKey) || !node.Pairs.exists(ModelKey))
	{
		return;
	}
	const HalcPowerups named = PowerupFromMakeModel(node.GetKeyValue(MakeKey), node.GetKeyValue(ModelKey));
	// An unknown pair therefore cannot clear a powerup that an earlier node has set.
	if (named != POWERUP_NONE)
	{
		powerup = named;
	}
}

NHashedString PowerupComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Powerup");
	return Tag;
}

void PowerupComponent::CollateSerialData(NDefFileNode&) {}
