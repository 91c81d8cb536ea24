#include "BenchApplication.h"

#include "NBaseGame.h"
#include "NRenderer.h"

BenchApplication::BenchApplication(NBaseGame* application, const char* folderName, const std::string& config)
    : game(application), folder(config, folderName)
{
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
}

bool BenchApplication::Drawing() const
{
	return NRenderer::Instance && NRenderer::Instance->initialised;
}
