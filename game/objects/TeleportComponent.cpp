/*
 * Fills and reads a map of destinations keyed by name. A definition node edits one entry in place,
 * while code can replace a whole entry through AddDestination. The getters all go through
 * GetDestination, so asking about an unknown name adds an entry to the map instead of failing.
 */
#include "TeleportComponent.h"

namespace
{
NHashedString Interned(const NDefFileNode& node, const NHashedString& key)
{
	return NHashedString(node.GetKeyValue(key).GetText());
}
} // namespace

void TeleportComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString NameKey("Name");
	static const NHashedString MapKey("Map");
	static const NHashedString EntityKey("Entity");
	static const NHashedString MapXKey("MapX");
	static const NHashedString MapYKey("MapY");
	static const NHashedString WipeKey("Wipe");
	static const NHashedString SaveKey("Save");
	NSerialComponent::ApplyDefinitionData(node);
	const NHashedString name = node.Pairs.exists(NameKey) ? Interned(node, NameKey) : NHashedString();
	// A reference into the map, so the assignments below change the stored entry directly. A
	// second node with the same name adds to the first: one giving "Map" and a later one giving
	// "Wipe" leave both set.
	TeleportDestination& destination = GetDestination(name);
	if (node.Pairs.exists(MapKey))
	{
		destination.map = Interned(node, MapKey);
	}
	if (node.Pairs.exists(EntityKey))
	{
		destination.entity = Interned(node, EntityKey);
	}
	if (node.Pairs.exists(MapXKey) && node.Pairs.exists(MapYKey))
	{
		destination.roomX = node.GetKeyValue(MapXKey).GetInt();
		destination.roomY = node.GetKeyValue(MapYKey).GetInt();
	}
	if (node.Pairs.exists(WipeKey))
	{
		// A key that is present writes the flag either way, so a text that does not match turns
		// off a flag set earlier.
		destination.wipe = node.GetKeyValue(WipeKey) ^ "true";
	}
	if (node.Pairs.exists(SaveKey))
	{
		destination.save = node.GetKeyValue(SaveKey) ^ "true";
	}
}

NHashedString TeleportComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Teleport");
	return Tag;
}

void TeleportComponent::CollateSerialData(NDefFileNode&) {}

void TeleportComponent::AddDestination(NHashedString name, NHashedString map, int roomX, int roomY,
                                       NHashedString entity, bool wipe, bool save)
{
	// The map takes the value first and the key second.
	destinations.insert(TeleportDestination{map, roomX, roomY, entity, wipe, save}, name);
}

TeleportDestination& TeleportComponent::GetDestination(NHashedString name)
{
	return destinations[name];
}

NHashedString TeleportComponent::GetTargetMap(NHashedString name)
{
	return GetDestination(name).map;
}

POINT TeleportComponent::GetTargetRoom(NHashedString name)
{
	const TeleportDestination& destination = GetDestination(name);
	return POINT{destination.roomX, destination.roomY};
}

NHashedString TeleportComponent::GetTargetEntity(NHashedString name)
{
	return GetDestination(name).entity;
}

bool TeleportComponent::GetWipe(NHashedString name)
{
	return GetDestination(name).wipe;
}

bool TeleportComponent::GetSave(NHashedString name)
{
	return GetDestination(name).save;
}
