#include "FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "HalcyraGame.h"
#include "NFileHelpers.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NSubroutineMgr.h"

namespace
{
// Windowed and small, as the game's tests start it; logging stays off.
void WritePreferences()
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, "Quintarra", "Config/", true);
	FILE* file = fopen((std::string(folder) + "Config.ini").c_str(), "wb");
	if (!file)
		abort();
	fputs("\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n", file);
	fclose(file);
}

HalcyraGame* StartOnce()
{
	FuzzFiles::Folder();
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (!getenv("DISPLAY"))
	{
		fprintf(stderr, "fuzz: the game needs a display (DISPLAY is not set)\n");
		abort();
	}
	HalcyraGame* game = new HalcyraGame();
	NCore::Instance = game;
	WritePreferences();
	game->preinit();
	game->init();
	game->postinit();
	if (!NRenderer::Instance || !NRenderer::Instance->initialised)
	{
		fprintf(stderr, "fuzz: the game started without a renderer\n");
		abort();
	}
	// The fuzzers read into a game with no campaign running: the title screen the splash's end opens
	// closes at once.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
	game->RunFrame();
	if (game->console.isOpen)
		game->console.Toggle();
	return game;
}
} // namespace

HalcyraGame* FuzzGame::Start()
{
	static HalcyraGame* const game = StartOnce();
	return game;
}
