#pragma once

#include "NHashedString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NAudioInterface;
class NSoundGroup;
struct SDL_Window;

// The owner of audio: sound groups, loaded sounds by name with a reference count, the
// master volume and the streaming settings the application hands over. This build has
// no output yet: nothing is opened or mixed, and no sound plays.
class NAudioMgr
{
public:
	NAudioMgr();
	~NAudioMgr();
	NAudioMgr(const NAudioMgr&) = delete;
	NAudioMgr& operator=(const NAudioMgr&) = delete;

	static NAudioMgr* GetInstance();
	static NAudioMgr* Instance;

	void init(SDL_Window* window, NUtilVector<NHashedString>& warnings);
	void postinit();
	void Update();
	void StopAllSounds();
	// Drops one reference of every sound and forgets them all.
	void UnloadAllSounds();
	void ShutDownStreamingSounds();

	void SetMasterVolume(float volume);

	// Creates the group, or replaces one of that name.
	NSoundGroup* CreateSoundGroup(NHashedString name);
	NSoundGroup* GetSoundGroup(NHashedString name);

	// Counts one more reference to the name (a known name ignores the other arguments);
	// a named group that does not exist yet is created. No sound object exists to return.
	NAudioInterface* LoadSound(const char* path, NHashedString name, NHashedString group, bool stream);
	// Drops one reference; the name is forgotten at zero. Unknown names are ignored.
	void UnloadSound(NHashedString name);
	// The references held to a loaded name, 0 for an unknown one.
	int GetSoundRefCount(NHashedString name) const;
	// The voice that plays the sound; none while there is no output.
	NAudioInterface* PlaySound(NHashedString name, bool loop);

	float masterVolume = 1.0f;
	float streamLength = 0.0f;
	float streamUpdatePercent = 0.0f;
	float streamWriteDelay = 0.0f;
	bool muteWhenUnfocused = false;
	bool multiSynthExclusiveChannels = false;
	float musicVolume = 0.0f;
	float soundVolume = 0.0f;

private:
	void DestroyAllSoundGroups();

	NUtilMap<NSoundGroup*, NHashedString> soundGroups;
	NUtilMap<int, NHashedString> soundRefCounts;
};
