#include "BenchApplication.h"

#include "NBaseGame.h"
#include "NRenderer.h"
#include "NStreamingAudioMgr.h"

BenchApplication::BenchApplication(NBaseGame* application, const char* folderName, const std::string& config)
    : game(application), folder(config, folderName)
{
	NCore::Instance = game;
	game->preinit();
	game->init();
	game->postinit();
	// The music thread sleeps between passes, so it may take in the sounds started here and their
	// first messages (the synthesizer's reverb chain) only once a run is counting; one pass here
	// does that work before any figure is taken.
	NStreamingAudioMgr::MsT_RunPass();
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
