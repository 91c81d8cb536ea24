#include "BenchApplication.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NBaseGame.h"
#include "NRenderer.h"

BenchApplication::BenchApplication(NBaseGame* application, const char* folderName,
                                   const std::string& preferences)
{
	char pattern[] = "/tmp/halcyra-bench-XXXXXX";
	if (mkdtemp(pattern))
		path = pattern;
	setenv("XDG_DATA_HOME", path.c_str(), 1);
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	const std::filesystem::path config = path + "/Brightcairn/" + folderName + "/Config";
	std::filesystem::create_directories(config);
	std::ofstream(config / "Config.ini") << preferences
	                                     << "\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 640\r\n"
	                                        "HeightWindowed: 480\r\nVSync: false\r\n";
	game = application;
	NCore::Instance = game;
	game->preinit();
	game->init();
	game->postinit();
}

BenchApplication::~BenchApplication()
{
	game->deinit();
	delete game;
	NCore::Instance = nullptr;
	std::error_code ignored;
	std::filesystem::remove_all(path, ignored);
}

bool BenchApplication::Drawing() const
{
	return NRenderer::Instance && NRenderer::Instance->initialised;
}
