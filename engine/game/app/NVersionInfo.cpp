#include "NVersionInfo.h"

#include <cerrno>
#include <climits>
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
	// A number too large for an int reads as 0 rather than wrapping to a different build.
	errno = 0;
	const long number = strtol(value.GetText(), nullptr, 10);
	return errno == ERANGE || number > INT_MAX || number < INT_MIN ? 0 : (int)number;
}
