#pragma once

#include "NAudioInterface.h"
#include "NUtilVector.h"

class NSoundInst;

// A sound whose whole content sits in its asset's mixer buffer. Each Play starts a voice of its own
// over a copy of that buffer, so any number play at once; the effective volume of a voice is
// master x group x sound x voice.
class NSound : public NAudioInterface
{
public:
	// Retriggers closer than this are dropped.
	static constexpr float RETRIGGER_SECONDS = 0.05f;

	NSound();
	// Stops (deletes) every voice first.
	~NSound() override;

	// A new voice, or null when the sound started one less than RETRIGGER_SECONDS ago.
	NAudioInterface* Play(bool loop) override;
	// Pauses every voice; a paused voice counts as finished, so the next Update deletes it.
	void Pause() override;
	// Deletes every voice.
	void Stop() override;
	// Deletes the voices that have stopped; the others keep their order.
	void Update() override;
	void SetVolume(float newVolume) override;
	void TouchVolume() override;
	// Stored; each voice plays at its own pan.
	void SetPan(float newPan) override;
	void TouchPan() override;
	bool HasVoice(const NAudioInterface* voice) const override;
	// True, noting the engine clock, when the clock has moved on more than RETRIGGER_SECONDS since
	// the last play. The clock is read as of its last update.
	virtual bool CanPlay();

	float GetVolume() const { return volume; }
	float GetPan() const { return pan; }
	unsigned int GetNumVoices() const { return voices.count; }
	NSoundInst* GetVoice(unsigned int index) const { return voices[index]; }

private:
	float lastPlayTime = -1.0f;
	NUtilVector<NSoundInst*> voices;
	float volume = 1.0f;
	float pan = 0.0f;
};
