/*
 * Saves and restores a component through one child of the entity's node, found by the same tag in
 * both directions.
 */
#include "NSerialComponent.h"

#include <utility>

void NSerialComponent::PostLoad() {}

void NSerialComponent::SaveToSerialData(NDefFileNode& entityNode)
{
	NDefFileNode node;
	node.Name = GetSerialDataTag();
	CollateSerialData(node);
	if (node.Pairs.count > 0 || node.Children.count > 0)
	{
		entityNode.AddChild() = std::move(node);
	}
}

void NSerialComponent::LoadFromSerialData(const NDefFileNode& entityNode)
{
	ApplyDefinitionData(entityNode.GetChildByName(GetSerialDataTag()));
}
