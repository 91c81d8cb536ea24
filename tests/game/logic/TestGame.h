#pragma once

#include "NBaseGame.h"

// An application object whose answers to the logic core's questions a test sets.
class TestGame : public NBaseGame
{
public:
	NHandle GetPlayerHandle() override { return player; }
	bool HACK_IsSpeedrunBest() override { return speedrunBest; }
	bool HACK_IsRandomizerMode() override { return randomizerMode; }

	NHandle player;
	bool speedrunBest = false;
	bool randomizerMode = false;
};
