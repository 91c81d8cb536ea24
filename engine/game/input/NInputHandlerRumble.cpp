/*
 * Keeps rumble waves as absolute end times on the rumble clock, separately for the low and high
 * motor. playRumble adds anonymous waves to a list, while holdRumble and releaseRumble work on
 * waves filed by name. updateRumble drops the ended ones from both stores.
 */
#include "NInputHandler.h"

namespace
{
// A held wave sustains for a day.
const float HoldSeconds = 86400.0f;
} // namespace

void NInputHandler::playRumble(float lowStrength, float lowAttack, float lowSustain, float lowRelease,
                               float highStrength, float highAttack, float highSustain, float highRelease)
{
	NRumbleWave wave;
	wave.startTime = rumbleClock;
	wave.lowStrength = lowStrength;
	// Each end builds on the one before: from clock 2, an attack of 0.5, sustain of 1 and release
	// of 0.25 end at 2.5, 3.5 and 3.75.
	wave.lowAttackEnd = wave.startTime + lowAttack;
	wave.lowSustainEnd = wave.lowAttackEnd + lowSustain;
	wave.lowReleaseEnd = wave.lowSustainEnd + lowRelease;
	wave.highStrength = highStrength;
	wave.highAttackEnd = wave.startTime + highAttack;
	wave.highSustainEnd = wave.highAttackEnd + highSustain;
	wave.highReleaseEnd = wave.highSustainEnd + highRelease;
	rumbleWaves.push(wave);
}

void NInputHandler::holdRumble(NHashedString name, float lowStrength, float lowAttack, float highStrength,
                               float highAttack)
{
	NRumbleWave wave;
	wave.startTime = rumbleClock;
	wave.lowStrength = lowStrength;
	wave.lowAttackEnd = wave.startTime + lowAttack;
	// Sustain and release end together, so a held wave has no fade of its own.
	wave.lowSustainEnd = wave.lowReleaseEnd = wave.lowAttackEnd + HoldSeconds;
	wave.highStrength = highStrength;
	wave.highAttackEnd = wave.startTime + highAttack;
	wave.highSustainEnd = wave.highReleaseEnd = wave.highAttackEnd + HoldSeconds;
	namedRumbleWaves.insert(wave, name);
}

void NInputHandler::releaseRumble(NHashedString name, float lowSustain, float lowRelease, float highSustain,
                                  float highRelease)
{
	NRumbleWave& wave = namedRumbleWaves[name];
	// With the attack moved to the clock's origin, sustain and release are counted from now.
	wave.startTime = 0.0f;
	wave.lowAttackEnd = 0.0f;
	wave.highAttackEnd = 0.0f;
	wave.lowSustainEnd = rumbleClock + lowSustain;
	wave.lowReleaseEnd = wave.lowSustainEnd + lowRelease;
	wave.highSustainEnd = rumbleClock + highSustain;
	wave.highReleaseEnd = wave.highSustainEnd + highRelease;
}

bool NInputHandler::HasEnded(const NRumbleWave& wave) const
{
	// Both motors must be done: with ends at 3 and 5, the wave stays at 4, and also at exactly 5.
	return wave.lowReleaseEnd < rumbleClock && wave.highReleaseEnd < rumbleClock;
}

const NHashedString* NInputHandler::FindEndedNamedWave() const
{
	for (auto* node = namedRumbleWaves.first(); node; node = node->next())
	{
		if (HasEnded(node->entry.value))
		{
			return &node->entry.key;
		}
	}
	return nullptr;
}

void NInputHandler::updateRumble()
{
	if (!controllerMode)
	{
		return;
	}
	// Walking backwards, an erase can only move entries already checked.
	for (unsigned int i = rumbleWaves.count; i-- > 0;)
	{
		if (HasEnded(rumbleWaves[i]))
		{
			rumbleWaves.erase(i);
		}
	}
	while (const NHashedString* ended = FindEndedNamedWave())
	{
		// Copied because the pointer leads into the map entry that remove destroys.
		const NHashedString name = *ended;
		namedRumbleWaves.remove(name);
	}
}

void NInputHandler::stopRumble()
{
	rumbleWaves.clear();
}

void NInputHandler::pauseRumble(bool paused)
{
	rumblePaused = paused;
}
