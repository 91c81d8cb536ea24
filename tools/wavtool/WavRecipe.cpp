/*
 * Reads a recipe line by line into a list of steps. Parse cuts each line into words and
 * ParseInstruction dispatches on the first. Volume, pan and envelope lines change state kept in
 * the recipe, and AddStep copies that state into each new segment, so a setting affects only the
 * steps after it. The format and seed are single values for the whole recipe, and the last line to
 * set one wins.
 */
#include "WavRecipe.h"

#include <cstdlib>
#include <sstream>

namespace
{
// Longer sounds belong in a streamed file, not a recipe.
const float MAX_STEP_SECONDS = 600.0f;

bool InRange(float value, float low, float high)
{
	// A NaN fails both comparisons, so the word "nan" is refused wherever a range is checked.
	return value >= low && value <= high;
}

// The whole word as a number; false for anything else.
bool Number(const std::string& word, float& value)
{
	char* end = nullptr;
	value = strtof(word.c_str(), &end);
	return !word.empty() && *end == 0;
}

// "<command> <value>" with the value in range, stored in target.
bool Setting(const std::vector<std::string>& words, float low, float high, float& target)
{
	// Number writes its output even for a word it refuses, so a local keeps the target's old value
	// intact.
	float value = 0.0f;
	if (words.size() != 2 || !Number(words[1], value) || !InRange(value, low, high))
		return false;
	target = value;
	return true;
}

// The word at the index as a number, or the fallback when the line is shorter.
bool OptionalNumber(const std::vector<std::string>& words, size_t index, float& value)
{
	// The fallback is whatever the caller already put in value; a word that is present but
	// unreadable still fails.
	return words.size() <= index || Number(words[index], value);
}
} // namespace

bool WavRecipe::ParseFormat(const Words& words)
{
	float rate = 0.0f;
	float bits = 0.0f;
	if (words.size() != 4 || !Number(words[1], rate) || !Number(words[2], bits) ||
	    !InRange(rate, 1000, 192000) || (bits != 8.0f && bits != 16.0f) ||
	    (words[3] != "mono" && words[3] != "stereo"))
		return false;
	// A fractional rate passes the check and is cut here: 22050.5 becomes 22050.
	format.samplesPerSecond = (uint32_t)rate;
	format.bitsPerSample = (uint32_t)bits;
	format.channels = words[3] == "stereo" ? 2 : 1;
	return true;
}

bool WavRecipe::ParseEnvelope(const Words& words)
{
	// Filled apart from the current envelope, so a refused line leaves that one unchanged.
	WavEnvelope shape;
	if (words.size() != 5 || !Number(words[1], shape.attack) || !Number(words[2], shape.decay) ||
	    !Number(words[3], shape.sustain) || !Number(words[4], shape.release) ||
	    !InRange(shape.attack, 0.0f, MAX_STEP_SECONDS) || !InRange(shape.decay, 0.0f, MAX_STEP_SECONDS) ||
	    !InRange(shape.sustain, 0.0f, 1.0f) || !InRange(shape.release, 0.0f, MAX_STEP_SECONDS))
		return false;
	envelope = shape;
	return true;
}

bool WavRecipe::ParseSweep(const Words& words)
{
	float fromHz = 0.0f;
	float toHz = 0.0f;
	float seconds = 0.0f;
	// Chosen before the word count is checked, which is why the fifth word is read only when there
	// are exactly five.
	std::string const shape = words.size() == 5 ? words[4] : "sine";
	if (words.size() < 4 || words.size() > 5 || !Number(words[1], fromHz) || !Number(words[2], toHz) ||
	    !Number(words[3], seconds) || (shape != "sine" && shape != "square"))
		return false;
	WavSegment::Wave const wave = shape == "square" ? WavSegment::Wave::Square : WavSegment::Wave::Sine;
	return AddStep(wave, fromHz, toHz, seconds, 0.5f);
}

bool WavRecipe::AddStep(WavSegment::Wave wave, float fromHz, float toHz, float seconds, float duty)
{
	// Sine and square need a frequency above zero at both ends. Noise may have 0, which means a
	// new value for every sample. The negated comparisons below also refuse a NaN, which a plain
	// "less than" test would let through.
	bool const pitched = wave == WavSegment::Wave::Sine || wave == WavSegment::Wave::Square;
	if (!InRange(seconds, 0.0f, MAX_STEP_SECONDS) || !InRange(duty, 0.0f, 1.0f) || !(fromHz >= 0.0f) ||
	    (pitched && (!(fromHz > 0.0f) || !(toHz > 0.0f))))
		return false;
	WavSegment step;
	step.wave = wave;
	step.seconds = seconds;
	step.fromHz = fromHz;
	step.toHz = toHz;
	step.duty = duty;
	step.volume = volume;
	step.pan = pan;
	step.envelope = envelope;
	segments.push_back(step);
	return true;
}

bool WavRecipe::ParseInstruction(const Words& words)
{
	// Needs at least one word; Parse skips lines that have none.
	const std::string& command = words[0];
	size_t const count = words.size();
	float first = 0.0f;
	float second = 0.0f;
	float duty = 0.5f;
	if (command == "format")
		return ParseFormat(words);
	if (command == "envelope")
		return ParseEnvelope(words);
	if (command == "sweep")
		return ParseSweep(words);
	if (command == "seed")
	{
		// 16777216 is 2 to the 24th, up to which a float holds every whole number exactly, so the
		// seed is not rounded on its way through one.
		if (!Setting(words, 0.0f, 16777216.0f, first))
			return false;
		seed = (uint32_t)first;
		return true;
	}
	if (command == "volume")
		return Setting(words, 0.0f, 1.0f, volume);
	if (command == "pan")
		return Setting(words, -1.0f, 1.0f, pan);
	if (command == "tone")
		return count == 3 && Number(words[1], first) && Number(words[2], second) &&
		       AddStep(WavSegment::Wave::Sine, first, first, second, 0.5f);
	if (command == "square")
		return (count == 3 || count == 4) && Number(words[1], first) && Number(words[2], second) &&
		       OptionalNumber(words, 3, duty) &&
		       AddStep(WavSegment::Wave::Square, first, first, second, duty);
	// The length comes first here, so it is read into second; without a rate, first stays 0.
	if (command == "noise")
		return (count == 2 || count == 3) && Number(words[1], second) && OptionalNumber(words, 2, first) &&
		       AddStep(WavSegment::Wave::Noise, first, first, second, 0.5f);
	if (command == "silence")
		return count == 2 && Number(words[1], second) &&
		       AddStep(WavSegment::Wave::Silence, 0.0f, 0.0f, second, 0.5f);
	return false;
}

bool WavRecipe::Parse(const std::string& text, std::string& error)
{
	std::istringstream lines(text);
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		// Without a '#', find gives npos and substr keeps the whole line. Splitting on whitespace
		// also drops the carriage return of a CRLF line.
		std::istringstream split(line.substr(0, line.find('#')));
		Words words;
		for (std::string word; split >> word;)
			words.push_back(word);
		if (!words.empty() && !ParseInstruction(words))
		{
			error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
			return false;
		}
	}
	// A recipe of settings alone is refused, but a silence line counts as a step.
	if (segments.empty())
	{
		error = "no steps: the recipe makes no sound";
		return false;
	}
	return true;
}
