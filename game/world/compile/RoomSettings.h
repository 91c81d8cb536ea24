#pragma once

#include "NColor8.h"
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
};
