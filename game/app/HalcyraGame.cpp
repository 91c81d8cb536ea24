#include "HalcyraGame.h"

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
