#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "HeldAudioMgr.h"
#include "HeldClock.h"
#include "MovementWorld.h"

// Bodies from definitions (see MovementWorld) with an audio manager of the test's own, outliving
// them, and real WAV sounds in a content folder. The voices the sounds start are read back as the
// mixer's owner keeps them: no device plays, so none ends before the test does.
class SoundWorld : private HeldAudioMgr, public MovementWorld
{
protected:
	SoundWorld();

	struct Voice
	{
		std::string name;
		float volume;
		float pan;
	};

	// A short WAV file in the content folder for the sound name; answers its file name.
	std::string WriteSound(const std::string& name);
	// Each written and loaded under its name, one reference each.
	void LoadSounds(std::initializer_list<const char*> names);
	// The voices started since the last call, in name order of their sounds.
	std::vector<Voice> NewVoices();
	// The engine clock moves on by a second, past every sound's retrigger guard.
	void Later();

	ContentFolder content;

private:
	HeldClock clock;
	double now = 1.0;
	std::map<std::string, unsigned int> voicesSeen;
};
