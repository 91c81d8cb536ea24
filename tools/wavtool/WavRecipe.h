#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QELTAudioFormat.h"
#include "WavEnvelope.h"
#include "WavSegment.h"

// A short sound described as text, one instruction per line ("#" starts a comment):
//   format <rate> <8|16> <mono|stereo>      default 44100 16 mono
//   seed <n>                                the noise generator's seed (0 to 16777216), default 1
//   volume <0..1>                           peak level of the steps that follow, default 1
//   pan <-1..1>                             balance of the steps that follow (stereo), default 0
//   envelope <attack> <decay> <sustain> <release>
//                                           seconds, seconds, level, seconds; shapes each following
//                                           step, default flat
//   tone <hz> <seconds>                     sine wave
//   square <hz> <seconds> [duty]            square wave, high for the duty share of each cycle
//   noise <seconds> [hz]                    white noise, a new value hz times a second if given
//   sweep <from hz> <to hz> <seconds> [sine|square]
//                                           a wave gliding from one frequency to the other
//   silence <seconds>
// The steps play one after the other.
class WavRecipe
{
public:
	// False with a message naming the line at the first instruction that cannot be read.
	bool Parse(const std::string& text, std::string& error);

	QELTAudioFormat format{1, 16, 44100};
	uint32_t seed = 1;
	std::vector<WavSegment> segments;

private:
	using Words = std::vector<std::string>;

	bool ParseInstruction(const Words& words);
	bool ParseFormat(const Words& words);
	bool ParseEnvelope(const Words& words);
	bool ParseSweep(const Words& words);
	bool AddStep(WavSegment::Wave wave, float fromHz, float toHz, float seconds, float duty);

	float volume = 1.0f;
	float pan = 0.0f;
	WavEnvelope envelope;
};
