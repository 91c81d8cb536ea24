/*
 * Builds the shared empty room once, on first use, overwriting the zeroed cells that would
 * otherwise count as tiles.
 */
#include "HalcyraRoom.h"

static HalcyraRoom MakeMissingRoom()
{
	HalcyraRoom room;
	for (auto& layer : room.layers)
	{
		for (HalcyraTile& tile : layer)
			tile = HalcyraTile::None();
	}
	return room;
}

const HalcyraRoom& HalcyraRoom::Missing()
{
	static const HalcyraRoom missing = MakeMissingRoom();
	return missing;
}
