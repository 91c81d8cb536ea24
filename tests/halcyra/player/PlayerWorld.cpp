/*
 * SetUp makes the game the core before it creates the player, and TearDown removes the player and
 * both managers before clearing that core.
 */
#include "PlayerWorld.h"

#include "NSubroutineMgr.h"
#include "NTickableManager.h"

void PlayerWorld::SetUp()
{
	NCore::Instance = &game;
	player = new Player();
	game.player = player;
}

void PlayerWorld::TearDown()
{
	game.player = nullptr;
	delete player;
	delete NSubroutineMgr::Instance;
	delete NTickableManager::Instance;
	NCore::Instance = nullptr;
}

void PlayerWorld::Store(const char* name, const GenericData& value)
{
	Data().variables[NHashedString(name)] = value;
}
