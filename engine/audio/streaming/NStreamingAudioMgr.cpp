#include "NStreamingAudioMgr.h"

#include <SDL.h>

#include <cstdio>

#include "NAudioMgr.h"
#include "NLogger.h"
#include "NMutexLock.h"
#include "NPointerList.h"
#include "NSoundGroup.h"
#include "NStreamingAudio.h"
#include "NStringMgr.h"
#include "NThreadTagger.h"
#include "NTimer.h"

NUtilVector<NStreamingAudio*> NStreamingAudioMgr::StreamingSounds;
NUtilVector<NStreamingAudio*> NStreamingAudioMgr::StreamingSounds_Added;
NUtilVector<NStreamingAudio*> NStreamingAudioMgr::StreamingSounds_Removed;
bool NStreamingAudioMgr::bWantsToDelete = false;
bool NStreamingAudioMgr::bSafeToDelete = false;
SDL_mutex* NStreamingAudioMgr::hStreamingMgrMutex = nullptr;
SDL_Thread* NStreamingAudioMgr::hMusicThread = nullptr;
bool NStreamingAudioMgr::bHeldUntilPostInit = false;

namespace
{
// Time the pass period leaves for the platform's sleep granularity.
const float SLEEP_ALLOWANCE_MS = 15.6f;
} // namespace

NStreamingAudioMgr::~NStreamingAudioMgr()
{
	if (hMusicThread)
		SDL_WaitThread(hMusicThread, nullptr);
	hMusicThread = nullptr;
}

// Made on the main thread by the first user; the thread only starts once it exists.
SDL_mutex* NStreamingAudioMgr::Mutex()
{
	if (!hStreamingMgrMutex)
		hStreamingMgrMutex = SDL_CreateMutex();
	return hStreamingMgrMutex;
}

void NStreamingAudioMgr::MnT_Init()
{
	SDL_LockMutex(Mutex());
	bHeldUntilPostInit = true;
	bWantsToDelete = false;
	bSafeToDelete = false;
	// Scratch text of the thread's passes is released by the thread itself; the registry must
	// exist before it starts.
	NStringMgr::GetInstance();
	hMusicThread = NThreadTagger::GetInstance()->CreateTaggedThread(MusicThread, nullptr, "Music Thread");
	if (hMusicThread)
		return;
	char line[300];
	snprintf(line, sizeof(line),
	         "NStreamingAudioMgr: cannot start the music thread (%s), streamed sounds stay silent",
	         SDL_GetError());
	NLogger::Log(line);
	bSafeToDelete = true;
	MnT_PostInit();
}

void NStreamingAudioMgr::MnT_PostInit()
{
	if (!bHeldUntilPostInit)
		return;
	bHeldUntilPostInit = false;
	SDL_UnlockMutex(hStreamingMgrMutex);
}

void NStreamingAudioMgr::MnT_AddSound(NStreamingAudio* sound)
{
	NMutexLock lock(Mutex());
	StreamingSounds_Added.push(sound);
}

void NStreamingAudioMgr::MnT_RemoveSound(NStreamingAudio* sound)
{
	NMutexLock lock(Mutex());
	if (ListContains(StreamingSounds_Removed, sound))
		return;
	// Groups live on the main thread: the sound's destructor on the music thread finds none.
	if (NSoundGroup* const group = sound->GetGroup())
		group->RemoveSound(sound);
	ListRemoveFirst(StreamingSounds_Added, sound);
	StreamingSounds_Removed.push(sound);
}

void NStreamingAudioMgr::MnT_Deinit()
{
	{
		NMutexLock lock(Mutex());
		bWantsToDelete = true;
	}
	MnT_PostInit();
}

bool NStreamingAudioMgr::MnT_SafeToDelete()
{
	NMutexLock lock(Mutex());
	return bSafeToDelete;
}

void NStreamingAudioMgr::MnT_DeleteStreams()
{
	NMutexLock lock(Mutex());
	for (NStreamingAudio* sound : StreamingSounds)
		ListAddUnique(StreamingSounds_Removed, sound);
	for (NStreamingAudio* sound : StreamingSounds_Added)
		ListAddUnique(StreamingSounds_Removed, sound);
	StreamingSounds_Added.clear();
	RemovePending();
}

// Indexed loops: a sound's own step may hand over or remove sounds (the mutex is recursive).
void NStreamingAudioMgr::InitAdded()
{
	for (unsigned int i = 0; i < StreamingSounds_Added.count; ++i)
	{
		NStreamingAudio* const sound = StreamingSounds_Added[i];
		sound->MsT_InitStream();
		StreamingSounds.push(sound);
	}
	StreamingSounds_Added.clear();
}

void NStreamingAudioMgr::UpdateActive()
{
	for (unsigned int i = 0; i < StreamingSounds.count; ++i)
		StreamingSounds[i]->MsT_UpdateStream();
}

void NStreamingAudioMgr::RemovePending()
{
	for (unsigned int i = 0; i < StreamingSounds_Removed.count; ++i)
	{
		NStreamingAudio* const sound = StreamingSounds_Removed[i];
		// Only a sound that was initialised is in the active list.
		if (ListRemoveFirst(StreamingSounds, sound))
		{
			// Silenced first: the stop rewinds the ring, which the device would otherwise play
			// again from its start until the ring is released.
			sound->MsT_Pause();
			sound->MsT_Stop();
			sound->MsT_DeinitStream();
		}
		delete sound;
	}
	StreamingSounds_Removed.clear();
}

bool NStreamingAudioMgr::MsT_RunPass()
{
	{
		NMutexLock lock(Mutex());
		InitAdded();
	}
	{
		NMutexLock lock(Mutex());
		UpdateActive();
	}
	{
		NMutexLock lock(Mutex());
		RemovePending();
	}
	NMutexLock lock(Mutex());
	return bWantsToDelete;
}

uint32_t NStreamingAudioMgr::MsT_SleepMilliseconds(float workSeconds)
{
	NAudioMgr* const audio = NAudioMgr::GetInstance();
	float const period = audio->GetStreamLength() * audio->GetStreamUpdatePercent();
	float const milliseconds = (period - workSeconds) * 1000.0f - SLEEP_ALLOWANCE_MS;
	return milliseconds >= 1.0f ? (uint32_t)milliseconds : 1;
}

int NStreamingAudioMgr::MusicThread(void*)
{
	NTimer timer;
	timer.init();
	bool quit = false;
	while (!quit)
	{
		quit = MsT_RunPass();
		NStringMgr::GetInstance()->update();
		timer.update();
		SDL_Delay(MsT_SleepMilliseconds((float)timer.delta));
		// The next pass measures only its own work.
		timer.update();
	}
	// Removals queued since the last pass are done before the thread reports it has finished.
	NMutexLock lock(Mutex());
	RemovePending();
	bSafeToDelete = true;
	return 0;
}
