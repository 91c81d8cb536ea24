/*
 * Looks the manager up by name.
 */
#include "NLightMgr.h"

#include <utility>

#include "NBaseGame.h"

NLightMgr* NLightMgr::Find()
{
	static const NHashedString Name("Light Manager");
	NBaseGame* game = NBaseGame::GetInstance();
	// The const view selects a lookup that cannot add an entry.
	return game != nullptr ? Cast<NLightMgr>(std::as_const(game->persistentEntities)[Name]) : nullptr;
}
