/*
 * Fetches the game's own menu strings from the localization manager, under one fixed file name.
 */
#include "HalcyraMenuText.h"

#include "NHashedString.h"
#include "NLocMgr.h"

NString HalcyraMenuText(const char* section, const char* key)
{
	static const NHashedString file("HalcyraMenus");
	return NLocMgr::GetInstance()->GetString(file, NHashedString(section), NHashedString(key));
}
