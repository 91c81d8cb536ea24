#include "NShutdown.h"

#include <SDL.h>

#include "NAudioMgr.h"
#include "NControlConfig.h"
#include "NDefMgr.h"
#include "NGLObjMgr.h"
#include "NGameOctree.h"
#include "NGlyphSetMgr.h"
#include "NHandleTable.h"
#include "NInputHandler.h"
#include "NInputRecorder.h"
#include "NLangMgr.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NShaderMgr.h"
#include "NSteamworks.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "NTexMgr.h"
#include "NThreadTagger.h"
#include "NTickableManager.h"

NShutdown* NShutdown::Instance = nullptr;

namespace
{
// Deletes the singleton when it exists; its instance pointer is null afterwards either way.
template <typename T> void Release(T*& instance)
{
	delete instance;
	instance = nullptr;
}
} // namespace

NShutdown::NShutdown()
{
	Release(NSerialResource::Instance);
	Release(NDefMgr::Instance);
	Release(NMenuMgr::Instance);
	Release(NGameOctree::Instance);
	Release(NGlyphSetMgr::Instance);
	NHandleTable::bShutDown = true;
	Release(NHandleTable::Instance);
	// Textures and effects free their GL objects through the GL object manager and the
	// renderer, so they go while both still exist; their emptied managers go later.
	if (NTexMgr::Instance)
	{
		NTexMgr::Instance->freeAll();
	}
	if (NShaderMgr::Instance)
	{
		NShaderMgr::Instance->freeAll();
	}
	Release(NGLObjMgr::Instance);
	Release(NRenderer::Instance);
	Release(NAudioMgr::Instance);
	Release(NStringMgr::Instance);
	Release(NInputRecorder::Instance);
	Release(NTickableManager::Instance);
	// The interned-name table stays for the process: names cached in statics (tags, keys,
	// action names, the null name) keep their ids, and a later start in this process must
	// find them meaning what they meant.
	Release(NControlConfig::Instance);
	NInputHandler::DestroyInstance();
	Release(NTexMgr::Instance);
	Release(NShaderMgr::Instance);
	if (NStreamMgr::Instance)
	{
		NStreamMgr::Instance->CloseAllSources();
	}
	Release(NStreamMgr::Instance);
	// Its subroutines are finished as it goes.
	Release(NSubroutineMgr::Instance);
	Release(NLogger::Instance);
	Release(NLocMgr::Instance);
	Release(NLangMgr::Instance);
	Release(NSteamworks::Instance);
	Release(NThreadTagger::Instance);
	SDL_Quit();
}

NShutdown::~NShutdown()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}
