#pragma once

#include "NColor8.h"
#include "NHashedString.h"
#include "NString.h"

class HalcyraWorld;
struct ScrollRegion;

// The settings a room is entered with: the loaded map's, then those of each scroll region that
// holds the room, in the map's order.
struct RoomSettings
{
	NString music;
	NString sprite;
	bool safe = false;
	bool underwater = false;
	bool toxic = false;
	bool speedrunRegion = false;
	bool speedrunActive = false;
	NString speedrunName;
	bool buildMinimap = false;
	NString minimapName;
	NColor8 clearColour{0, 0, 0, 255};

	// The map-level values map loading left in the world, cleared to the map's back colour.
	static RoomSettings OfMap(const HalcyraWorld& world);
	// A region's colour and metadata override what they name; a region never turns a flag off,
	// except a Speedrun Active or Minimap Build key that says so.
	void Apply(const ScrollRegion& region);

	// The settings a region's metadata holds: its top-level elements of these names (matched
	// ignoring case, as names are), read by their keys. Any other element, and anything inside
	// one, is never read.
	enum RegionSetting
	{
		BG_MUSIC,
		SPRITE,
		SAFE,
		UNDERWATER,
		SPEEDRUN,
		MINIMAP,
		REGION_SETTING_COUNT
	};
	static const char* const REGION_SETTINGS[REGION_SETTING_COUNT];
	static bool IsRegionSetting(NHashedString name);
};
