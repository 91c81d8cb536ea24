#include "HalcyraGame.h"

#include "CustomTile.h"

const char* HalcyraGame::GetLocalAppDataPathName()
{
	return "Quintarra";
}

void HalcyraGame::preinit()
{
	NBaseGame::preinit();
}

void HalcyraGame::init()
{
	NBaseGame::init();
}

void HalcyraGame::postinit()
{
	NBaseGame::postinit();
}

POINT HalcyraGame::ChooseCustomTileState(const CustomTile& tile)
{
	return tile.StateCell(0);
}
