#pragma once

#include "NBaseGame.h"
#include "POINT.h"

struct CustomTile;

// Halcyra's application object: the engine's start-up with the game's own steps
// around it.
class HalcyraGame : public NBaseGame
{
public:
	const char* GetLocalAppDataPathName() override;

	void preinit() override;
	void init() override;
	void postinit() override;

	// The sheet cell of the state a custom tile shows now: its default state, state 0, until the
	// game's state rules choose; (-1, -1) for a tile without states.
	POINT ChooseCustomTileState(const CustomTile& tile);
};
