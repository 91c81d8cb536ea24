/*
 * Drives one mixer buffer for one voice, passing on volume and pan whenever a factor changes;
 * without a buffer these calls do nothing.
 */
#include "NSoundInst.h"

#include "NSound.h"
#include "QELTAudioBuffer.h"

NSoundInst::NSoundInst(NSound* owner, QELTAudioBuffer* buffer) : owner(owner), buffer(buffer) {}

NSoundInst::~NSoundInst()
{
	Stop();
}

NAudioInterface* NSoundInst::Play(bool loop)
{
	TouchVolume();
	TouchPan();
	if (buffer)
		buffer->Play(loop);
	return this;
}

void NSoundInst::Pause()
{
	if (buffer)
		buffer->Stop();
}

void NSoundInst::Stop()
{
	QELTAudioBuffer::Release(buffer);
	// Null makes a repeated Stop harmless and lets Finished report true.
	buffer = nullptr;
}

void NSoundInst::SetVolume(float newVolume)
{
	volume = newVolume;
	TouchVolume();
}

void NSoundInst::TouchVolume()
{
	// A group and master factor of 0.5, voice 0.5 and owner 0.8 give 0.2.
	if (buffer)
		buffer->SetVolume(owner->GetVolumeMod() * volume * owner->GetVolume());
}

void NSoundInst::SetPan(float newPan)
{
	pan = newPan;
	TouchPan();
}

void NSoundInst::TouchPan()
{
	if (buffer)
		buffer->SetPan(pan);
}

bool NSoundInst::Finished()
{
	uint32_t status = 0;
	if (buffer)
		buffer->GetStatus(status);
	return status == 0;
}
