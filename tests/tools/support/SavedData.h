#pragma once

#include <map>
#include <string>

class NSerialResource;

// What a save loaded into the serial store keeps of an instance: its "Data" values by name, and
// whether it is marked dead.
std::map<std::string, std::string> SavedData(NSerialResource& store, unsigned int guid);
bool SavedDead(NSerialResource& store, unsigned int guid);
// The minimap's records in the player's save node, "<minimap> <x>,<y>" to "<collected>/<total>".
std::map<std::string, std::string> SavedMinimap(NSerialResource& store);
