#include "NVersionInfo.h"

#include <cstdlib>

#include "NBaseGame.h"

int NVersionInfo::GetChangelistNumber()
{
	return GetVersionNumber("EngineVersion");
}

int NVersionInfo::GetVersionNumber(const char* key)
{
	NBaseGame* game = NBaseGame::GetInstance();
	NString value;
	if (!game || !game->versionFile.GetEntry(NHashedString("Version"), NHashedString(key), value))
	{
		return 0;
	}
	return (int)strtol(value.GetText(), nullptr, 10);
}
