#include "NVersionInfo.h"

#include <cstdlib>

#include "NBaseGame.h"

int NVersionInfo::GetChangelistNumber()
{
	NBaseGame* game = NBaseGame::GetInstance();
	NString value;
	if (!game || !game->versionFile.GetEntry(NHashedString("Version"), NHashedString("EngineVersion"), value))
	{
		return 0;
	}
	return (int)strtol(value.GetText(), nullptr, 10);
}
