/*
 * Starts each play as a separate voice over a duplicate of the asset's buffer and keeps the voices
 * in a list that Update prunes and Stop empties.
 */
#include "NSound.h"

#include "NAudioMgr.h"
#include "NSoundAsset.h"
#include "NSoundInst.h"
#include "NTimer.h"

NSound::NSound() {}

NSound::~NSound()
{
	Stop();
}

bool NSound::CanPlay()
{
	float const now = gTimer->getAbsoluteTime();
	// Starting at -1, lastPlayTime lets the first play through even at clock 0, since 0 > -0.95.
	if (!(now > lastPlayTime + RETRIGGER_SECONDS))
		return false;
	lastPlayTime = now;
	return true;
}

NAudioInterface* NSound::Play(bool loop)
{
	if (!CanPlay())
		return nullptr;
	NSoundInst* const voice =
	    new NSoundInst(this, NAudioMgr::GetInstance()->CreateDuplicate(GetAsset()->GetBuffer()));
	voice->Play(loop);
	voices.push(voice);
	return voice;
}

void NSound::Pause()
{
	for (NSoundInst* voice : voices)
		voice->Pause();
}

void NSound::Stop()
{
	for (NSoundInst* voice : voices)
		delete voice;
	voices.clear();
}

void NSound::Update()
{
	// The index moves on only past a kept voice, because erasing brings the next one into the same
	// slot.
	for (unsigned int i = 0; i < voices.count;)
	{
		if (voices[i]->Finished())
		{
			delete voices[i];
			voices.erase(i);
		}
		else
		{
			++i;
		}
	}
}

void NSound::SetVolume(float newVolume)
{
	volume = newVolume;
	TouchVolume();
}

void NSound::TouchVolume()
{
	for (NSoundInst* voice : voices)
		voice->TouchVolume();
}

void NSound::SetPan(float newPan)
{
	pan = newPan;
	TouchPan();
}

void NSound::TouchPan()
{
	for (NSoundInst* voice : voices)
		voice->TouchPan();
}

bool NSound::HasVoice(const NAudioInterface* voice) const
{
	// Only addresses are compared, so a pointer to an already deleted voice is never followed.
	for (NSoundInst* own : voices)
	{
		if (own == voice)
			return true;
	}
	return false;
}
