#pragma once

#include <atomic>
#include <cstdint>

#include "NHashedString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NAudioInterface;
class NSoundAsset;
class NSoundGroup;
class NStreamingAudioMgr;
class QELTAudioBuffer;
class QELTAudioMixer;
struct QELTAudioBufferDesc;
struct SDL_Window;

// Owner of audio: the one output device, the software mixer, the music thread, every loaded sound
// (by name, with a reference count) and the named sound groups, with the master volume and the
// audio settings. Main thread only, but for the settings' getters, which the music thread reads.
class NAudioMgr
{
public:
	NAudioMgr();
	// deinit, then frees every sound still loaded or forgotten by UnloadAllSounds.
	~NAudioMgr();
	NAudioMgr(const NAudioMgr&) = delete;
	NAudioMgr& operator=(const NAudioMgr&) = delete;

	static NAudioMgr* GetInstance();
	static NAudioMgr* Instance;

	// Starts the mixer, then opens the output device (44100 Hz, signed 16-bit, stereo, blocks of
	// 1024 frames) and starts it, then starts the music thread, held until postinit. A device that
	// will not open is logged and audio stays silent. The window is not used; no warnings are added.
	void init(SDL_Window* window, NUtilVector<NHashedString>& warnings);
	// The last step of start-up, once the settings are in: the music thread begins its passes.
	void postinit();
	// Once per frame: Update on every loaded sound, in name order.
	void Update();
	// Stored as given (no clamp) and re-applied to every loaded sound.
	void SetMasterVolume(float volume);
	float GetMasterVolume() const { return masterVolume; }
	void StopAllSounds();

	// The sound of that name, made when it is not loaded yet, with one more reference either way,
	// in the group when one is named (made when missing). A path ending exactly in ".wav" gives an
	// in-memory sound, or one read from the file as it plays when streamed; ".ogg" gives a silent
	// streamed sound (there is no decoder); no path and the name "MultiSynth" or "PCSpeaker" give
	// the four-voice synthesizer or the square-wave player, which play only streamed. Null, logged,
	// for anything that cannot be played: other kinds, files that are missing or no usable WAV.
	NAudioInterface* LoadSound(const char* path, NHashedString name, NHashedString group, bool stream);
	// The same for an asset of the caller's own kind, which the manager owns from here on (and
	// deletes at once when the name is loaded already). A streamed sound goes to the music thread
	// only once it is complete: asset, volume, pan, group.
	NAudioInterface* LoadSoundFromAsset(NSoundAsset* asset, const char* path, NHashedString name,
	                                    NHashedString group, bool stream);
	NAudioInterface* GetSound(NHashedString name) const;
	// Drops one reference; the last one destroys the sound (a streamed one is handed to the music
	// thread, which deletes it). Unknown names are ignored.
	void UnloadSound(NHashedString name);
	// Drops one reference of every sound and empties the table. Sounds still referenced elsewhere
	// are no longer found by name; they are freed with the manager.
	void UnloadAllSounds();
	// The voice the named sound started, or null (unknown name, or none started).
	NAudioInterface* PlaySound(NHashedString name, bool loop);
	void PauseSound(NHashedString name);
	void StopSound(NHashedString name);
	// Destroys the sound at once (a streamed one through the music thread), whatever its
	// references, and forgets its name.
	void DeleteSound(NAudioInterface* sound);

	// A new group of volume 1 under that name (replacing the map's entry for it).
	NSoundGroup* CreateSoundGroup(NHashedString name);
	NSoundGroup* GetSoundGroup(NHashedString name) const;
	void AddSoundToGroup(NAudioInterface* sound, NHashedString groupName);
	void RemoveSoundFromGroup(NAudioInterface* sound, NHashedString groupName);
	// Deletes the group; its members are let go.
	void DestroySoundGroup(NHashedString name);
	void DestroyAllSoundGroups();

	QELTAudioBuffer* CreateBufferFromDesc(const QELTAudioBufferDesc& desc);
	QELTAudioBuffer* CreateDuplicate(const QELTAudioBuffer* source);

	// Ends the music thread (also before postinit) and waits for it, deletes every streamed sound
	// still about, and stops the mixer; running it again does nothing.
	void ShutDownStreamingSounds();
	// Destroys every group, stops the mixer and closes the device.
	void deinit();

	// True while an output device is open.
	bool HasDevice() const { return device != 0; }

	// Settings the application copies in from its "Audio" preferences (defaults as registered):
	// seconds held by a stream's ring buffer (used within [0.05, 10]), the fraction of it refilled
	// at once, which with the length makes the music thread's period (used within [0.05, 0.95]),
	// the delay before a new tune starts, exclusive synthesizer channels, and the music and effect
	// volumes that scale synthesizer tunes. A value out of range is logged and the nearest bound
	// kept. The music thread reads them while the main thread may write them.
	void SetStreamLength(float seconds);
	float GetStreamLength() const { return streamLength.load(std::memory_order_relaxed); }
	void SetStreamUpdatePercent(float fraction);
	float GetStreamUpdatePercent() const { return streamUpdatePercent.load(std::memory_order_relaxed); }
	void SetStreamWriteDelay(float seconds) { streamWriteDelay.store(seconds, std::memory_order_relaxed); }
	float GetStreamWriteDelay() const { return streamWriteDelay.load(std::memory_order_relaxed); }
	void SetMultiSynthExclusiveChannels(bool on)
	{
		multiSynthExclusiveChannels.store(on, std::memory_order_relaxed);
	}
	bool GetMultiSynthExclusiveChannels() const
	{
		return multiSynthExclusiveChannels.load(std::memory_order_relaxed);
	}
	void SetMusicVolume(float volume) { musicVolume.store(volume, std::memory_order_relaxed); }
	float GetMusicVolume() const { return musicVolume.load(std::memory_order_relaxed); }
	void SetSoundVolume(float volume) { soundVolume.store(volume, std::memory_order_relaxed); }
	float GetSoundVolume() const { return soundVolume.load(std::memory_order_relaxed); }
	// Stored; nothing acts on it.
	bool muteWhenUnfocused = false;

private:
	NSoundAsset* MakeAsset(const char* path, NHashedString name);
	NAudioInterface* BuildSound(NSoundAsset* asset, const char* path, bool stream);
	void OpenDevice();
	// Deletes an in-memory sound; hands a streamed one to the music thread.
	void DestroySound(NAudioInterface* sound);
	// Takes the streamed sounds out of the table and the forgotten list, for their deletion at
	// shut-down.
	void ForgetStreamedSounds();

	std::atomic<float> streamLength{0.5f};
	std::atomic<float> streamUpdatePercent{0.25f};
	std::atomic<float> streamWriteDelay{0.05f};
	std::atomic<bool> multiSynthExclusiveChannels{false};
	std::atomic<float> musicVolume{0.3f};
	std::atomic<float> soundVolume{0.7f};
	uint32_t device = 0;
	bool audioStarted = false;
	float masterVolume = 1.0f;
	NUtilMap<NSoundGroup*, NHashedString> groups;
	NUtilMap<NAudioInterface*, NHashedString> sounds;
	// Sounds UnloadAllSounds let go while they still had references.
	NUtilVector<NAudioInterface*> forgotten;
	QELTAudioMixer* mixer = nullptr;
	NStreamingAudioMgr* streaming = nullptr;
};
