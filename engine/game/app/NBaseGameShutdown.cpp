#include "NBaseGame.h"

#include <SDL.h>

#include <cstdio>

#include "NAudioMgr.h"
#include "NConfigFile.h"
#include "NControlConfig.h"
#include "NDefinitionApplicator.h"
#include "NFileHelpers.h"
#include "NHTTPMgr.h"
#include "NInputHandler.h"
#include "NLogTrace.h"
#include "NLogicApplicator.h"
#include "NLogger.h"
#include "NMessageBox.h"
#include "NShaderMgr.h"
#include "NShutdown.h"
#include "NSteamworks.h"
#include "NThreadTagger.h"
#include "NWindowSub.h"

namespace
{
bool WorkerThreadsRun()
{
	return NHTTPMgr::ThreadsAreActive() || NThreadTagger::ThreadsAreActive();
}

void ShowDeadlockBox(const char* title)
{
	static char text[512];
	char* threads = NThreadTagger::AllocThreadDetails();
	snprintf(text, sizeof(text),
	         "Possible deadlock waiting for threads to shut down.\n\nHTTP manager: Waiting for %d threads.\n\n%s",
	         NHTTPMgr::GetThreadCount(), threads ? threads : "");
	delete[] threads;
	NMessageBox::Show(text, title, NMessageBoxStyle_Warning);
}
} // namespace

void NBaseGame::deinit()
{
	if (NShaderMgr::Instance)
	{
		NShaderMgr::Instance->ClearAllParams();
	}
	NSteamworks::GetInstance()->StoreStats();
	// What still runs (the intro splash when the window closes during it) gives back its meshes,
	// materials and sounds while the renderer and the audio are there to take them.
	FinishSubroutines();
	ClearDynamicEntities(false);
	ClearPersistentEntities(false);
	UnloadEngineAssets();
	delete[] frameTimes;
	frameTimes = nullptr;
	delete[] stepNums;
	stepNums = nullptr;
	timer.update();
	// The initial set-up is offered at the first start only.
	if (ShowInitialSetup && !startupStopped)
	{
		ShowInitialSetup = false;
	}
	SavePerUserFiles();
	// A later start in this process registers its own variables; none may point into this object.
	PrefsFile.Clear();
	// Nor its callbacks: each start adds the engine's and the game's again, after nothing.
	NDefinitionApplicator::CreationCallbacks.clear();
	NLogicApplicator::ActionCallbacks.clear();
	if (NAudioMgr::Instance)
	{
		NAudioMgr::Instance->ShutDownStreamingSounds();
	}
	if (NLogger::Instance)
	{
		NLogger::Instance->ShutDown();
	}
	WaitForWorkerThreads();
	deinitSubSystems();
	// SDL_Quit has destroyed the window itself.
	delete window;
	window = nullptr;
}

void NBaseGame::SavePerUserFiles()
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	if (GetConfigFilePath(GetPreferencesFileName(), path))
	{
		PrefsFile.SaveConfigFile(path);
	}
	// A start-up that stopped before the controls existed loaded no bindings: writing the empty
	// registry would replace the player's file.
	NControlConfig* controls = NControlConfig::Instance;
	if (controls && controls->GetNumGroups() > 0 && GetConfigFilePath(GetControlBindingsFileName(), path))
	{
		controls->SaveControlFile(path);
	}
	// Without a loaded history, writing would replace the player's with an empty one.
	if (console.memoryLoaded && GetConfigFilePath(GetConsoleMemoryFileName(), path))
	{
		console.SaveMemory(path);
	}
}

// Threads are not joined: the wait gives them the time to end before the singletons they use
// are deleted. A thread that never ends holds shut-down for DeadlockCheckTime seconds (for ever
// while that is 0 or less), then one box says so and shut-down goes on.
void NBaseGame::WaitForWorkerThreads()
{
	NTimer waited;
	waited.init();
	while (WorkerThreadsRun())
	{
		waited.update();
		if (DeadlockCheckTime > 0.0f && waited.getAbsoluteTime() > DeadlockCheckTime)
		{
			ShowDeadlockBox(GetProjectName());
			return;
		}
		SDL_Delay(1);
	}
}

void NBaseGame::deinitSubSystems()
{
	NShutdown::Instance = new NShutdown();
	delete NShutdown::Instance;
}

void NBaseGame::InputDeinit()
{
	LogTrace(" -- Init deinit");
	NInputHandler::DestroyInstance();
}
