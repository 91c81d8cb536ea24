#pragma once

#include <cstdint>

class NSoundAsset;
class NSoundGroup;
class NStreamingAudio;

// Base of every playable sound: what NAudioMgr::LoadSound hands out, and of the voices that
// in-memory sounds start. A sound may belong to one group, whose volume scales it, and owns the
// asset its content comes from (voices have none).
class NAudioInterface
{
public:
	NAudioInterface();
	// Leaves its group and deletes its asset.
	virtual ~NAudioInterface();
	NAudioInterface(const NAudioInterface&) = delete;
	NAudioInterface& operator=(const NAudioInterface&) = delete;

	// Starts playing; answers the voice that started, or null.
	virtual NAudioInterface* Play(bool loop);
	virtual void Pause();
	virtual void Stop();
	// Once per frame, from NAudioMgr::Update.
	virtual void Update();
	virtual void SetVolume(float volume);
	// Re-applies the effective volume after one of its factors changed.
	virtual void TouchVolume();
	virtual void SetPan(float pan);
	virtual void TouchPan();
	// A word for sounds that take settings through messages; others ignore it.
	virtual void PassMsg(uint32_t message);
	// The sound itself when the music thread plays it, else null.
	virtual NStreamingAudio* GetStreamingSound();
	// The master volume times the group's volume (1 without a group).
	virtual float GetVolumeMod();
	// Hold and let go of the lock over the sound's data, for several calls in a row; only streamed
	// sounds have one.
	virtual void OptGetMutex();
	virtual void OptReleaseMutex();
	// True while a voice this sound answered from Play still lives. Keepers of a voice ask before
	// they touch it: a voice is deleted by its sound's Update once it stops, by Stop, and with the
	// sound. A sound that answers itself from Play is its own voice.
	virtual bool HasVoice(const NAudioInterface* voice) const;

	// The reference count kept in the asset.
	void IncRefCt();
	int DecRefCt();

	NSoundGroup* GetGroup() const { return group; }
	// Only the group itself sets this, as the sound joins or leaves it.
	void SetGroup(NSoundGroup* newGroup) { group = newGroup; }
	NSoundAsset* GetAsset() const { return asset; }
	// The sound owns the asset from here on.
	void SetAsset(NSoundAsset* newAsset) { asset = newAsset; }

private:
	NSoundGroup* group = nullptr;
	NSoundAsset* asset = nullptr;
};
