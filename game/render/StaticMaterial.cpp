/*
 * Stamps the restart with engine time, or 0 without a running game, and picks image 0 to 6.
 */
#include "StaticMaterial.h"

#include <cstdlib>

#include "NBaseGame.h"

void StaticMaterial::Initialize()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	startTime = game ? game->engineTime : 0.0f;
	attractImage = rand() % ATTRACT_IMAGES;
}
