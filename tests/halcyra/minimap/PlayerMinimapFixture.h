#pragma once

#include <string>

#include "HalcyraGameFixture.h"
#include "NColor8.h"

class MinimapComponent;
class Player;

// The started game past its splash, its player and the player's minimap.
class PlayerMinimapFixture : public HalcyraGameFixture
{
protected:
	void SetUp() override;

	Player* player = nullptr;
	MinimapComponent* minimap = nullptr;
};

// The cooked file of tests/halcyra/minimap/definitions stands in the definition cache for the
// game's "Minimaps.ndd", the cache emptied first; null leaves an empty file there.
void UseMinimapDefinitions(const char* cooked);

// "r,g,b,a" of a colour, for comparing texels and frame pixels.
std::string Describe(NColor8 colour);
