#include "MinimapComponent.h"

#include <algorithm>
#include <cstring>

#include "GenericData.h"
#include "HalcyraGame.h"
#include "NDataComponent.h"
#include "NDefMgr.h"
#include "NEntity.h"
#include "NGUIDComponent.h"
#include "NHashedStringEntry.h"
#include "NLogger.h"
#include "NSerialResource.h"
#include "NStringMgr.h"

// Gems are entity instances whose definition carries a "MapHelper" named "gem"; how many of them
// are taken comes from the save store and, when the entity lives, from its own variable.

namespace
{
const NHashedString MAP_HELPER("MapHelper");
const NHashedString NAME("Name");
const NHashedString COUNT("Count");
const NHashedString TYPE("Type");
const NHashedString VALUE("Value");
const NHashedString DEAD("Dead");
const NHashedString DELETE_NODE("Delete");
const NHashedString DATA_NODE("Data");
const NHashedString DATUM("Datum");
const NHashedString INVALIDATED("MapHelperInvalidated");

// Whether the instance is a gem, and how many gems it stands for.
bool GemCount(const HalcyraGame& game, MinimapComponent::EntityInstance instance, int& count)
{
	const NString file = game.InstanceDefinitionName(instance);
	// An interned name keeps only its first bytes, which could name another instance's file.
	if (std::strlen(file.GetText()) > NHashedStringEntry::MaxLength)
	{
		NLogger::Log(Text("The definition name of instance %08x is longer than %u bytes; it counts no gems",
		                  instance, NHashedStringEntry::MaxLength));
		return false;
	}
	const NDefFileNode& helper =
	    NDefMgr::GetInstance()->GetDefMapRef(NHashedString(file.GetText())).Root.GetChildByName(MAP_HELPER);
	if (helper.isDummy || !(helper.GetKeyValue(NAME) ^ "gem"))
		return false;
	count = helper.Pairs.find(COUNT) ? helper.GetKeyValue(COUNT).GetInt() : 1;
	return true;
}

// The saved "MapHelperInvalidated" value of one datum, or taken unchanged.
int SavedDatum(const NDefFileNode& datum, int count, int taken)
{
	if (!datum.Pairs.find(NAME) || !datum.Pairs.find(TYPE) || !datum.Pairs.find(VALUE) ||
	    !(datum.GetKeyValue(NAME) ^ INVALIDATED))
		return taken;
	const NString& type = datum.GetKeyValue(TYPE);
	if (type ^ "int")
		return std::min(datum.GetKeyValue(VALUE).GetInt(), count);
	if ((type ^ "bool") && datum.GetKeyValue(VALUE).GetBool())
		return std::min(count, 1);
	return taken;
}

int SavedTaken(MinimapComponent::EntityInstance instance, int count)
{
	int taken = 0;
	for (const NDefFileNode& child : NSerialResource::GetInstance()->GetSerialData(instance).Children)
	{
		if (child.Name == DELETE_NODE && child.Pairs.find(DEAD) && (child.GetKeyValue(DEAD) ^ "true"))
			taken += count;
		if (child.Name != DATA_NODE)
			continue;
		for (const NDefFileNode& datum : child.Children)
		{
			if (datum.Name == DATUM)
				taken = SavedDatum(datum, count, taken);
		}
	}
	return taken;
}

// The live entity's own word, not limited by the count.
int LiveTaken(NBaseGame& game, MinimapComponent::EntityInstance instance, int taken)
{
	for (NEntity* entity : game.dynamicEntities)
	{
		const NGUIDComponent* guid = entity ? entity->GetComponent<NGUIDComponent>() : nullptr;
		NDataComponent* data =
		    guid && guid->GetGUID() == instance ? entity->GetComponent<NDataComponent>() : nullptr;
		GenericData value;
		if (!data || !data->GetValue(INVALIDATED, value))
			continue;
		if (value.type == GenericData::Int)
			taken = value.data.intValue;
		else if (value.type == GenericData::Bool)
			taken = value.data.boolValue ? 1 : 0;
	}
	return taken;
}
} // namespace

void MinimapComponent::CountGemsInRoom(int& collected, int& total,
                                       const NUtilVector<EntityInstance>& instances)
{
	collected = 0;
	total = 0;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	for (const EntityInstance instance : instances)
	{
		int count = 0;
		if (!GemCount(*game, instance, count))
			continue;
		total += count;
		collected += LiveTaken(*game, instance, SavedTaken(instance, count));
	}
}
