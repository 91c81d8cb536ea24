#include "NLightMgr.h"

#include "NBaseGame.h"

NLightMgr* NLightMgr::Find()
{
	static const NHashedString Name("Light Manager");
	NBaseGame* game = NBaseGame::GetInstance();
	return game != nullptr ? Cast<NLightMgr>(game->persistentEntities[Name]) : nullptr;
}
