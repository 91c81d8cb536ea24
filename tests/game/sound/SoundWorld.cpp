/*
 * Writes short WAV files, loads them as sounds and reports the voices they start. LoadSounds puts
 * a name on the books with a count of zero, and NewVoices hands out what lies beyond that count,
 * then moves it up.
 */
#include "SoundWorld.h"

#include "NAudioMgr.h"
#include "NSound.h"
#include "NSoundInst.h"
#include "WavFixtures.h"

SoundWorld::SoundWorld()
{
	clock.Set(now);
}

std::string SoundWorld::WriteSound(const std::string& name)
{
	const std::string file = name + ".wav";
	content.Write(file, WavFixtures::Wav(1, 22050, 16, WavFixtures::Numbered(4410)));
	return file;
}

void SoundWorld::LoadSounds(std::initializer_list<const char*> names)
{
	for (const char* name : names)
	{
		const std::string file = WriteSound(name);
		// A failed ASSERT returns from this helper alone, so the calling test goes on.
		ASSERT_NE(NAudioMgr::GetInstance()->LoadSound(file.c_str(), NHashedString(name), gNullStr, false),
		          nullptr)
		    << name;
		voicesSeen[name] = 0;
	}
}

std::vector<SoundWorld::Voice> SoundWorld::NewVoices()
{
	std::vector<Voice> started;
	for (auto& [name, seen] : voicesSeen)
	{
		const auto* sound =
		    static_cast<const NSound*>(NAudioMgr::GetInstance()->GetSound(NHashedString(name.c_str())));
		// A sound no longer loaded counts as zero.
		const unsigned int count = sound != nullptr ? sound->GetNumVoices() : 0;
		for (unsigned int i = seen; i < count; ++i)
		{
			started.push_back({name, sound->GetVoice(i)->GetVolume(), sound->GetVoice(i)->GetPan()});
		}
		seen = count;
	}
	return started;
}

void SoundWorld::Later()
{
	now += 1.0;
	clock.Set(now);
}
