/*
 * Fetches the game's build number through the engine's version lookup, afresh on each call.
 */
#include "HalcyraVersion.h"

#include "NVersionInfo.h"

int HalcyraVersion::GetChangelistNumber()
{
	return NVersionInfo::GetVersionNumber("GameVersion");
}
