#pragma once

#include "NAudioInterface.h"

class NSound;
class QELTAudioBuffer;

// One voice of an in-memory sound, playing its own copy of the sound's buffer with a volume and pan
// of its own. It lives until its sound collects it after it stopped, or until the sound stops.
class NSoundInst : public NAudioInterface
{
public:
	// Takes ownership of the buffer.
	NSoundInst(NSound* owner, QELTAudioBuffer* buffer);
	~NSoundInst() override;

	// Applies volume and pan before the buffer starts, so the device never plays a block at the
	// buffer's default level. Answers itself.
	NAudioInterface* Play(bool loop) override;
	void Pause() override;
	// Releases the buffer; the voice is finished from then on.
	void Stop() override;
	void SetVolume(float newVolume) override;
	// The buffer's volume becomes the owner's master x group factor x the owner's volume x this
	// voice's volume.
	void TouchVolume() override;
	void SetPan(float newPan) override;
	void TouchPan() override;

	// True once the buffer no longer plays, or is gone.
	bool Finished();

	float GetVolume() const { return volume; }
	float GetPan() const { return pan; }
	QELTAudioBuffer* GetBuffer() const { return buffer; }

private:
	NSound* owner;
	QELTAudioBuffer* buffer;
	float volume = 1.0f;
	float pan = 0.0f;
};
