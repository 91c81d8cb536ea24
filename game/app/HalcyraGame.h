#pragma once

#include <cstdint>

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

	// The sheet cell of the state a custom tile shows now: state 1 when the player holds the aura
	// its Ghost child names, or whenever it has NoClimb or NoEffects; else its default state 0.
	// (-1, -1) for a tile without states.
	POINT ChooseCustomTileState(const CustomTile& tile);

private:
	// The player's answer to HasPowerup(powerup, false); false while the game has no player.
	bool PlayerHasPowerup(uint32_t powerup) const;
};
