/*
 * Reads a loaded save out of the serial store and flattens its nodes into maps of plain strings
 * that tests can compare. Each function starts from the node saved under an instance's guid; the
 * minimap is found under the player's.
 */
#include "SavedData.h"

#include "NDefFileNode.h"
#include "NSerialResource.h"
#include "Player.h"

std::map<std::string, std::string> SavedData(NSerialResource& store, unsigned int guid)
{
	std::map<std::string, std::string> values;
	const NDefFileNode& data = store.GetSerialData(guid).GetChildByName(NHashedString("Data"));
	// A name that occurs twice keeps its last value.
	for (const NDefFileNode& datum : data.GetAllChildrenByName(NHashedString("Datum")))
		values[datum.GetKeyValue(NHashedString("Name")).GetText()] =
		    datum.GetKeyValue(NHashedString("Value")).GetText();
	return values;
}

bool SavedDead(NSerialResource& store, unsigned int guid)
{
	return store.GetSerialData(guid).GetChildByName(NHashedString("Delete")).GetKeyValue(NHashedString("Dead")) ^
	       "true";
}

std::map<std::string, std::string> SavedMinimap(NSerialResource& store)
{
	std::map<std::string, std::string> rooms;
	for (const NDefFileNode& discovered : store.GetSerialData(Player::PLAYER_GUID)
	                                         .GetChildByName(NHashedString("Minimap"))
	                                         .GetAllChildrenByName(NHashedString("Discovered")))
		for (const NDefFileNode& room : discovered.GetAllChildrenByName(NHashedString("Room")))
		{
			// Reads one value of the current room as a string of its own. A room at X 3, Y 4 of
			// minimap 7 with 2 of 5 gems becomes "7 3,4" to "2/5".
			auto key = [&](const char* name) { return std::string(room.GetKeyValue(NHashedString(name)).GetText()); };
			rooms[std::string(discovered.GetKeyValue(NHashedString("MapID")).GetText()) + " " + key("X") + "," +
			      key("Y")] = key("Gems_Coll") + "/" + key("Gems_Total");
		}
	return rooms;
}
