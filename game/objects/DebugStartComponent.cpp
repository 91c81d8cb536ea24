/*
 * Keeps the running game's list of start points in step with the living markers: the constructor
 * adds the marker's handle and the destructor takes it out. Both do nothing without a running
 * game, so a marker built before one runs is not listed.
 */
#include "DebugStartComponent.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "HalcyraGame.h"

namespace
{
NUtilVector<NHandle>* StartPoints()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? &game->startPoints : nullptr;
}
} // namespace

DebugStartComponent::DebugStartComponent()
{
	if (NUtilVector<NHandle>* points = StartPoints())
	{
		points->push(GetHandle());
	}
}

DebugStartComponent::~DebugStartComponent()
{
	NUtilVector<NHandle>* points = StartPoints();
	if (!points)
	{
		return;
	}
	for (unsigned int i = 0; i < points->count; ++i)
	{
		// Compared by the object the handle resolves to, so stale handles are passed over.
		if (static_cast<NRTTIBase*>((*points)[i]) == this)
		{
			points->erase(i);
			return;
		}
	}
}

void DebugStartComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString PriorityKey("Priority");
	NSerialComponent::ApplyDefinitionData(node);
	// Without the key the priority stays as it was, 0 on a new marker.
	if (node.Pairs.exists(PriorityKey))
	{
		// Out-of-range text saturates, as a 32-bit strtol would.
		const long value = std::strtol(node.GetKeyValue(PriorityKey).GetText(), nullptr, 10);
		priority = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
	}
}

NHashedString DebugStartComponent::GetSerialDataTag()
{
	static const NHashedString Tag("DebugStart");
	return Tag;
}

void DebugStartComponent::CollateSerialData(NDefFileNode&) {}
