#pragma once

#include "POINT.h"

class NBaseGame;
class NCamera;
struct CustomTile;

// What the world asks of the game that shows it: the state a custom tile shows now and the camera
// through which a scroll draws the room being left. The running application answers when it is a
// host; a world read while none runs (the minimap's seeding, the randomizer, the tools) takes every
// custom tile's default state and draws no previous room.
class WorldHost
{
public:
	// The application as a host; null for none or for an application that is no host.
	static WorldHost* OfApplication(NBaseGame* application);
	// The running application as a host.
	static WorldHost* RunningHost();

	// The sheet cell of the state the tile shows now; (-1, -1) for a tile without states.
	virtual POINT ChooseCustomTileState(const CustomTile& tile) = 0;
	// Null while there is none.
	virtual NCamera* GetTransitionCamera() = 0;

protected:
	WorldHost() = default;
	~WorldHost() = default;
};
