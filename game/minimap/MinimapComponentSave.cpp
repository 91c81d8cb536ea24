/*
 * Writes the discovered rooms as a tree, one node for each minimap with a child for each room, and
 * reads the same tree back into discoveredRooms. Once the records are in, the version decides on
 * migration: below SAVE_VERSION, the saved deletions of one gem's instances are looked up, and if
 * they leave it gone, a finished room is recorded on one minimap. Both directions share the key
 * names, so changing one cuts off the saves already written.
 */
#include "MinimapComponent.h"

#include "ForEachRoom.h"
#include "HalcyraGame.h"
#include "NDefMgr.h"
#include "NMath.h"
#include "NSerialResource.h"
#include "NStringMgr.h"

// The save node: the records of every minimap, and the migration of saves older than the records.

namespace
{
const NHashedString DISCOVERED("Discovered");
const NHashedString MAP_ID("MapID");
const NHashedString ROOM("Room");
const NHashedString X("X");
const NHashedString Y("Y");
const NHashedString GEMS_COLLECTED("Gems_Coll");
const NHashedString GEMS_TOTAL("Gems_Total");
const NHashedString VERSION("Version");
const NHashedString GUID("GUID");
const NHashedString DELETE_NODE("Delete");
const NHashedString DEAD("Dead");
const NHashedString HALF_DEAD("HalfDead");

// The one gem old saves may have taken, and where it lies.
const char* const MIGRATED_GEM_DEFINITION = "KRV_EntInst_5c2877c3.ndd";
const char* const MIGRATED_MINIMAP = "Ice World";

NString Number(int value)
{
	return NString(Text("%d", value));
}

bool IsTrue(const NDefFileNode& node, NHashedString key)
{
	return node.Pairs.exists(key) && (node.GetKeyValue(key) ^ "true");
}

// False once one of the entity's deletions says it is gone; a half deletion asks the game.
bool StillAlive(const NDefFileNode& saved, bool alive)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// Dead outranks HalfDead on the same node, and among several deletions the last one with a
	// true flag decides. Without any, the caller's value comes back; without a running game, a
	// half deletion counts as alive.
	for (const NDefFileNode& child : saved.Children)
	{
		if (child.Name != DELETE_NODE)
			continue;
		if (IsTrue(child, DEAD))
			alive = false;
		else if (IsTrue(child, HALF_DEAD))
			alive = game ? game->HACK_AllowHalfDeadEntityCreation(child) : true;
	}
	return alive;
}
} // namespace

void MinimapComponent::CollateSerialData(NDefFileNode& node)
{
	for (auto* minimap = discoveredRooms.first(); minimap; minimap = minimap->next())
	{
		NDefFileNode& discovered = node.AddChild();
		discovered.Name = DISCOVERED;
		// Saved as text, which ReadDiscovered hashes again to reach the minimap's key.
		discovered.Pairs.insert(NString(minimap->entry.key.getString()), MAP_ID);
		ForEachRoom(minimap->entry.value, [&](int x, int y, const MinimapCellDeets& record) {
			NDefFileNode& saved = discovered.AddChild();
			saved.Name = ROOM;
			saved.Pairs.insert(Number(x), X);
			saved.Pairs.insert(Number(y), Y);
			saved.Pairs.insert(Number(record.collected), GEMS_COLLECTED);
			saved.Pairs.insert(Number(record.total), GEMS_TOTAL);
		});
	}
	// Marks the node as current, so that loading it does not start the migration again.
	node.Pairs.insert(Number(SAVE_VERSION), VERSION);
}

void MinimapComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name == DISCOVERED)
			ReadDiscovered(child);
	}
	// A node without a version leaves savedVersion as it was, and the test below uses that value.
	if (node.Pairs.exists(VERSION))
		savedVersion = node.GetKeyValue(VERSION).GetInt();
	// Runs after the records are read, so the migrated room replaces a loaded record of the same
	// cell instead of being overwritten by it.
	if (savedVersion < SAVE_VERSION)
		MigrateOldSave();
}

void MinimapComponent::ReadDiscovered(const NDefFileNode& discovered)
{
	RoomGrid<MinimapCellDeets>& rooms =
	    discoveredRooms[NHashedString(discovered.GetKeyValue(MAP_ID).GetText())];
	for (const NDefFileNode& room : discovered.Children)
	{
		if (room.Name != ROOM)
			continue;
		// Indexing creates the missing column and cell; if a room is listed twice, the later entry
		// wins.
		MinimapCellDeets& record = rooms[room.GetKeyValue(X).GetInt()][room.GetKeyValue(Y).GetInt()];
		record.collected = room.GetKeyValue(GEMS_COLLECTED).GetInt();
		record.total = room.GetKeyValue(GEMS_TOTAL).GetInt();
	}
}

void MinimapComponent::MigrateOldSave()
{
	const NDefFileNode& root = NDefMgr::GetInstance()->GetDefMapRef(NHashedString(MIGRATED_GEM_DEFINITION)).Root;
	if (root.Children.count == 0)
		return;
	// Carried from one GUID entry to the next: an instance without a saved deletion keeps the
	// verdict so far, and with no GUID at all the gem counts as alive.
	bool alive = true;
	for (const NDefFileNode& child : root.Children)
	{
		if (child.Name == GUID && child.Pairs.exists(GUID))
			alive = StillAlive(NSerialResource::GetInstance()->GetSerialData(
			                       (unsigned int)atox(child.GetKeyValue(GUID).GetText())),
			                   alive);
	}
	// 1 of 1 makes room (0, 0) discovered and complete, so FillRoom paints it without a marker.
	if (!alive)
		discoveredRooms[NHashedString(MIGRATED_MINIMAP)][0][0] = MinimapCellDeets{1, 1};
}
