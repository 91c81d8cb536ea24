/*
 * Gives sounds and voices defaults that do nothing, so a derived class overrides just what it
 * supports, and handles the shared group and asset links.
 */
#include "NAudioInterface.h"

#include "NAudioMgr.h"
#include "NSoundAsset.h"
#include "NSoundGroup.h"

NAudioInterface::NAudioInterface() {}

NAudioInterface::~NAudioInterface()
{
	// Leaving the group first keeps its member list from holding a pointer to a deleted sound.
	if (group)
		group->RemoveSound(this);
	delete asset;
}

NAudioInterface* NAudioInterface::Play(bool)
{
	return nullptr;
}

void NAudioInterface::Pause() {}

void NAudioInterface::Stop() {}

void NAudioInterface::Update() {}

void NAudioInterface::SetVolume(float) {}

void NAudioInterface::TouchVolume() {}

void NAudioInterface::SetPan(float) {}

void NAudioInterface::TouchPan() {}

void NAudioInterface::PassMsg(uint32_t) {}

NStreamingAudio* NAudioInterface::GetStreamingSound()
{
	return nullptr;
}

float NAudioInterface::GetVolumeMod()
{
	float const groupVolume = group ? group->GetVolume() : 1.0f;
	// Master 0.5 and group 0.5 give 0.25.
	return NAudioMgr::GetInstance()->GetMasterVolume() * groupVolume;
}

void NAudioInterface::OptGetMutex() {}

void NAudioInterface::OptReleaseMutex() {}

bool NAudioInterface::HasVoice(const NAudioInterface* voice) const
{
	return voice == this;
}

void NAudioInterface::IncRefCt()
{
	// Needs an asset to be set, since the count lives there.
	asset->IncRefCt();
}

int NAudioInterface::DecRefCt()
{
	return asset->DecRefCt();
}
