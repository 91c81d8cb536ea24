#include "NStartup.h"

#include <SDL.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>

#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NTimer.h"

NStartup* NStartup::Instance = nullptr;

NStartup::NStartup()
{
	// Problems met here are held by the log until the preferences say whether to log, then written
	// or printed to standard error.
	MoveToExecutableFolder();
	NStreamMgr::GetInstance()->AddSourceFolder("");
	SDL_SetMainReady();
	if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC |
	             SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
	{
		NLogger::Log(Text("SDL_Init failed: %s", SDL_GetError()));
	}
	SDL_DisableScreenSaver();
	gTimer->init();
}

NStartup::~NStartup()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

// Content is found relative to the executable wherever the program is started from. A
// path that cannot be read or entered leaves the working folder as it is.
void NStartup::MoveToExecutableFolder()
{
	char path[PATH_MAX + 1] = {};
	const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
	if (length <= 0 || length >= PATH_MAX)
	{
		NLogger::Log("NStartup: the executable's path could not be read; the working folder stays");
		return;
	}
	path[length] = 0;
	if (char* slash = strrchr(path, '/'))
	{
		slash[1] = 0;
	}
	if (chdir(path) != 0)
	{
		NLogger::Log(Text("NStartup: could not enter the executable's folder %s", path));
	}
}
