#include "MinimapComponent.h"

#include <algorithm>
#include <vector>

#include "ForEachRoom.h"
#include "HalcyraWorld.h"
#include "NDefMgr.h"

// Seeding at campaign start: which collection each minimap counts towards, the title of each
// collection, and which entity instances stand in which room of which map and count for which
// collection.

namespace
{
const NHashedString COLLECTIONS("Collections");
const NHashedString COLLECTION("Collection");
const NHashedString ID("ID");
const NHashedString LOC_KEY("LocKey");
const NHashedString MINIMAPS("Minimaps");
const NHashedString MINIMAP("Minimap");
const NHashedString NAME("Name");
const NHashedString COLL_ID("CollID");
const NHashedString SRC("Src");
const NHashedString METADATA("Metadata");

NHashedString Hashed(const NDefFileNode& node, NHashedString key)
{
	return NHashedString(node.GetKeyValue(key).GetText());
}

// Every pair of the first child of that name whose entries carry both keys: key to value.
void ReadPairs(const NDefFileNode& root, NHashedString list, NHashedString entry, NHashedString key,
               NHashedString value, NUtilMap<NHashedString, NHashedString>& pairs)
{
	for (const NDefFileNode& child : root.GetChildByName(list).Children)
	{
		if (child.Name == entry && child.Pairs.exists(key) && child.Pairs.exists(value))
			pairs[Hashed(child, key)] = Hashed(child, value);
	}
}

bool IsNamed(NHashedString minimap)
{
	static const NHashedString Empty("");
	return minimap != NHashedString() && minimap != Empty;
}

// The region's own minimap, else the map's.
NHashedString MinimapOf(const ScrollRegion& region, NHashedString mapMinimap)
{
	const NDefFileNode& minimap = region.metadataNode.GetChildByName(MINIMAP);
	return minimap.Pairs.exists(NAME) ? Hashed(minimap, NAME) : mapMinimap;
}

bool Holds(const ScrollRegion& region, int x, int y)
{
	return region.left <= x && x < region.right && region.top <= y && y < region.bottom;
}

// The rooms the map has inside the region, row by row: the region's size comes from the file, so
// only rooms that exist are visited.
std::vector<POINT> RoomsIn(const HalcyraWorld& world, const ScrollRegion& region)
{
	std::vector<POINT> rooms;
	ForEachRoom(world.rooms, [&](int x, int y, const HalcyraRoom&) {
		if (Holds(region, x, y))
			rooms.push_back(POINT{x, y});
	});
	std::sort(rooms.begin(), rooms.end(), [](POINT a, POINT b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
	return rooms;
}

bool InAnyRegion(const HalcyraWorld& world, int x, int y)
{
	for (const ScrollRegion& region : world.scrollRegions)
	{
		if (Holds(region, x, y))
			return true;
	}
	return false;
}
} // namespace

void MinimapComponent::SeedMinimap(const NUtilVector<NDefFileNode>& maps)
{
	roomInstances.clear();
	collectionInstances.clear();
	minimapCollections.clear();
	collectionTitleKeys.clear();
	storedLocations.clear();
	const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd")).Root;
	if (!root.isDummy)
	{
		ReadPairs(root, COLLECTIONS, COLLECTION, ID, LOC_KEY, collectionTitleKeys);
		ReadPairs(root, MINIMAPS, MINIMAP, NAME, COLL_ID, minimapCollections);
	}
	for (const NDefFileNode& map : maps)
	{
		if (map.Pairs.exists(SRC))
			SeedMinimapFromMap(map.GetKeyValue(SRC),
			                   map.GetChildByName(METADATA).GetChildByName(MINIMAP).GetKeyValue(NAME));
	}
	// Loads every gem's definition into the cache now rather than at the first room entry.
	for (auto* collection = collectionInstances.first(); collection; collection = collection->next())
	{
		int collected = 0;
		int total = 0;
		CountGemsInRoom(collected, total, collection->entry.value);
	}
}

void MinimapComponent::SeedMinimapFromMap(NString const& path, NString const& mapMinimap)
{
	// Read as the world reads maps, through the content sources only, but never into the world.
	HalcyraWorld map;
	map.OpenMapFile(path.GetText());
	RoomGrid<NUtilVector<EntityInstance>>& rooms = roomInstances[NHashedString(path.GetText())];
	ForEachRoom(map.rooms, [&](int x, int y, const HalcyraRoom& room) {
		NUtilVector<EntityInstance>& instances = rooms[x][y];
		instances.clear();
		for (const int32_t id : room.entityIds)
			instances.push((EntityInstance)id);
	});
	const NHashedString minimap(mapMinimap.GetText());
	for (const ScrollRegion& region : map.scrollRegions)
	{
		const NHashedString own = MinimapOf(region, minimap);
		if (!IsNamed(own))
			continue;
		for (const POINT room : RoomsIn(map, region))
			AddCollectionInstances(minimapCollections[own], rooms[room.x][room.y]);
	}
	if (!IsNamed(minimap))
		return;
	ForEachRoom(map.rooms, [&](int x, int y, const HalcyraRoom&) {
		if (!InAnyRegion(map, x, y))
			AddCollectionInstances(minimapCollections[minimap], rooms[x][y]);
	});
}

void MinimapComponent::AddCollectionInstances(NHashedString collection, const NUtilVector<EntityInstance>& instances)
{
	NUtilVector<EntityInstance>& counted = collectionInstances[collection];
	for (const EntityInstance instance : instances)
	{
		if (std::find(counted.begin(), counted.end(), instance) == counted.end())
			counted.push(instance);
	}
}
