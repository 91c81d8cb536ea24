#pragma once

#include <cstdint>

#include "NUtilVector.h"

class NStreamingAudio;
struct SDL_mutex;
struct SDL_Thread;

// The music thread and the lists of streamed sounds it serves. Its state is static; the audio
// manager keeps one object for as long as the thread may run. The MnT_ operations run on the main
// thread. Each pass of the thread initialises the sounds handed over since the last one, updates
// every active sound, then pauses, stops, deinitialises and deletes the sounds handed back for
// removal.
// Lock order: this manager's mutex, then the streamed sounds' asset mutex, then the mixer's.
class NStreamingAudioMgr
{
public:
	NStreamingAudioMgr() = default;
	// Waits for the thread to end: delete only once MnT_SafeToDelete has answered true.
	~NStreamingAudioMgr();
	NStreamingAudioMgr(const NStreamingAudioMgr&) = delete;
	NStreamingAudioMgr& operator=(const NStreamingAudioMgr&) = delete;

	// Starts "Music Thread", held back by the manager mutex until MnT_PostInit. A thread that will
	// not start is logged; there is then nothing to wait for at shut-down.
	static void MnT_Init();
	// Lets the thread begin its passes; only the first call after MnT_Init does anything.
	static void MnT_PostInit();
	// Hands a sound with its asset set to the thread, which initialises it at its next pass.
	static void MnT_AddSound(NStreamingAudio* sound);
	// Hands a sound back: it leaves its group now, on the main thread, and the thread silences,
	// stops, deinitialises and deletes it. A sound not yet initialised is deleted without either; a sound
	// already queued is not queued again. The caller must not touch the sound afterwards.
	static void MnT_RemoveSound(NStreamingAudio* sound);
	// Asks the thread to end after its current pass, releasing it first when MnT_PostInit never came.
	static void MnT_Deinit();
	// True once the thread has done its last work, or when it never started.
	static bool MnT_SafeToDelete();
	// Once no thread runs: the pending removals, then every sound still in the lists is removed the
	// same way (stopped and deinitialised only if it was initialised) here on the calling thread.
	static void MnT_DeleteStreams();

	// The thread's body: passes until a quit is asked, each followed by a sleep; then the removals
	// queued meanwhile, and bSafeToDelete.
	static int MusicThread(void* unused);
	// One pass of the four phases: initialise the added sounds, update the active ones, remove the
	// ones handed back, read the quit request, which is answered. Runs on the calling thread, so
	// tools and tests can drive streams without the thread.
	static bool MsT_RunPass();
	// The sleep after a pass that worked for the given seconds: the pass period (stream length
	// times update fraction) less the work and 15.6 ms, at least 1 ms so the thread never spins.
	static uint32_t MsT_SleepMilliseconds(float workSeconds);

	static NUtilVector<NStreamingAudio*> StreamingSounds;
	static NUtilVector<NStreamingAudio*> StreamingSounds_Added;
	static NUtilVector<NStreamingAudio*> StreamingSounds_Removed;
	static bool bWantsToDelete;
	static bool bSafeToDelete;
	// Guards the three lists and the two flags; made by the first MnT_Init or MnT_AddSound and
	// kept for the process.
	static SDL_mutex* hStreamingMgrMutex;

private:
	static SDL_mutex* Mutex();
	static void InitAdded();
	static void UpdateActive();
	static void RemovePending();

	static SDL_Thread* hMusicThread;
	// True from MnT_Init until the main thread lets go of the lock it took there.
	static bool bHeldUntilPostInit;
};
