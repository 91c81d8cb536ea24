#include "NPCComponent.h"

NHashedString NPCComponent::GetSerialDataTag()
{
	static const NHashedString Tag("NPC");
	return Tag;
}

void NPCComponent::CollateSerialData(NDefFileNode&) {}

void NPCComponent::Tick_CalcUpdate(float, unsigned char) {}

void NPCComponent::Tick_CommitUpdate(float, unsigned char) {}

void NPCComponent::Init() {}
