/*
 * Turns queued instance ids into live entities standing in their rooms. QueueRoomInstances fills
 * pendingInstances and instanceRooms when a room is compiled; PostTransitionCreateEntities then
 * empties the queue, builds an entity from the definition named after each id and passes it to
 * GamePostBuildEntity, which moves it by its room's origin. Unnamed ids met in a named-only pass
 * go back into the queue.
 */
#include "HalcyraGame.h"

#include <algorithm>
#include <cstring>

#include "HalcEntity.h"
#include "NDefMgr.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NHashedStringEntry.h"
#include "NLogger.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "QuickSort.h"

namespace
{
// The name component's tag among the definition's component nodes.
bool HasNameNode(NHashedString definition)
{
	return !NDefMgr::GetInstance()->GetDefMapRef(definition).Root.GetChildByName(NHashedString("Name")).isDummy;
}

// An interned name keeps only its first bytes: two long names would share one definition.
bool FitsInternedName(const NString& name, uint32_t id)
{
	if (std::strlen(name.GetText()) <= NHashedStringEntry::MaxLength)
		return true;
	NLogger::Log(Text("Entity instance %08x not created: its definition name is longer than %u bytes", id,
	                  NHashedStringEntry::MaxLength));
	return false;
}

bool Contains(const NUtilVector<uint32_t>& ids, uint32_t id)
{
	return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

NString HalcyraGame::InstanceDefinitionName(uint32_t id) const
{
	// The id becomes eight hex digits padded with zeros: id 42 gives the campaign prefix followed
	// by EntInst_0000002a.ndd.
	return NString(Text("%sEntInst_%08x.ndd", campaignPrefix.GetText(), id));
}

void HalcyraGame::PostTransitionCreateEntities(bool namedOnly)
{
	// Taken out first: a built entity's scripts may compile a room, which queues more ids.
	const NUtilVector<uint32_t> queued = pendingInstances;
	pendingInstances.clear();
	NUtilVector<uint32_t> kept;
	for (const uint32_t id : queued)
	{
		const NString text = InstanceDefinitionName(id);
		if (!FitsInternedName(text, id))
			continue;
		const NHashedString name(text.GetText());
		if (namedOnly && !HasNameNode(name))
		{
			// Held back rather than dropped, so that a later call with namedOnly false can build
			// it.
			kept.push(id);
			continue;
		}
		if (HalcEntity* entity = NEntityFactory::BuildEntity<HalcEntity>(name, GetPlayerHandle()))
		{
			GamePostBuildEntity(entity, nullptr);
			dynamicEntities.push(entity);
		}
	}
	// The queue was emptied before any script ran, so a compile could not see the ids in kept and
	// may have queued them again. With 5 kept and 5, 9 queued meanwhile, the queue ends as 5, 9.
	const NUtilVector<uint32_t> queuedMeanwhile = pendingInstances;
	pendingInstances = kept;
	for (const uint32_t id : queuedMeanwhile)
	{
		if (!Contains(kept, id))
			pendingInstances.push(id);
	}
}

void HalcyraGame::GamePostBuildEntity(NEntity* entity, void*)
{
	NSpatialComponent* const spatial = entity ? entity->GetComponent<NSpatialComponent>() : nullptr;
	const NGUIDComponent* const identifier = entity ? entity->GetComponent<NGUIDComponent>() : nullptr;
	if (!spatial || !identifier)
		return;
	const auto* const entry = instanceRooms.find(identifier->GetGUID());
	const POINT room = entry ? entry->entry.value : POINT{world.currentRoomX, world.currentRoomY};
	// The origin is added to the position, so a second call for the same entity would move it
	// twice.
	spatial->currentState.position += world.RoomOrigin(room);
	spatial->Init();
}

void HalcyraGame::SortDebugStarts()
{
	if (startPoints.count >= 2)
		QuickSort(startPoints.begin(), startPoints.count, SortDebugStartHandles, nullptr);
}
