#pragma once

#include "NBaseGame.h"

// Halcyra's application object: the engine's start-up with the game's own steps
// around it.
class HalcyraGame : public NBaseGame
{
public:
	const char* GetLocalAppDataPathName() override;

	void preinit() override;
	void init() override;
	void postinit() override;
};
