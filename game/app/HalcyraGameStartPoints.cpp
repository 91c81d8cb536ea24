#include "HalcyraGame.h"

#include "DebugStartComponent.h"

namespace
{
const DebugStartComponent* Marker(const NHandle* handle)
{
	return handle ? Cast<DebugStartComponent>(*handle) : nullptr;
}
} // namespace

// Compared, never subtracted: the difference of two priorities may not fit an int.
int HalcyraGame::SortDebugStartHandles(const NHandle* a, const NHandle* b, void*)
{
	const DebugStartComponent* first = Marker(a);
	const DebugStartComponent* second = Marker(b);
	if (!first || !second)
	{
		return 0;
	}
	return (second->priority > first->priority) - (second->priority < first->priority);
}
