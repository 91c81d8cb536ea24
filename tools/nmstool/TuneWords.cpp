/*
 * Converts single words of a tune source into the stored fields of an event, and the byte fields
 * back into words. The byte readers accept a readable form or the raw "0xNN" form. The writers
 * test the byte first and print it raw when it has no readable form. In notes and velocities, 0
 * means none and a set valid bit marks a real value from 0 to 127.
 */
#include "TuneWords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "NMSEvent.h"
#include "SourceWords.h"

namespace
{
const char* const NOTE_NAMES[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Semitones above C of the letters A to G.
const int LETTER_SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};
// A bend byte is 192 plus 32 for each semitone. The range with the valid bit set, 128 to 255,
// therefore runs from -2 to 63/32 = 1.96875 semitones.
const int BEND_CENTRE = 192;
const float BEND_STEPS_PER_SEMITONE = 32.0f;
const char* const NONE = "-";

// A value 0 to 127 stored with its valid bit; "-" stores 0, none.
bool ReadFlagged(const std::string& word, uint8_t& value)
{
	long number = 0;
	if (word == NONE)
		value = 0;
	else if (SourceWords::ReadInteger(word, 0, 127, number))
		value = (uint8_t)(NMSEvent::VALID + number);
	else
		return TuneWords::ReadByte(word, value);
	return true;
}

// Leaves note unchanged when the word is not a name, so ReadNote can go on to the numeric forms.
bool ReadNoteName(const std::string& word, uint8_t& note)
{
	if (word.size() < 2 || word[0] < 'A' || word[0] > 'G')
		return false;
	int semitone = LETTER_SEMITONES[word[0] - 'A'];
	size_t octaveAt = 1;
	if (word[1] == '#' || word[1] == 'b')
	{
		// The sum may leave 0 to 11 and cross into the next octave: "Cb4" gives -1, and 5 * 12 - 1
		// = 59, the same note as "B3".
		semitone += word[1] == '#' ? 1 : -1;
		octaveAt = 2;
	}
	long octave = 0;
	if (!SourceWords::ReadInteger(word.substr(octaveAt), -1, 9, octave))
		return false;
	long const number = (octave + 1) * 12 + semitone;
	// Octave 9 reaches past the top of the range: "G9" is 127 and passes, while "G#9" is 128 and
	// is refused, as is "Cb-1" at -1.
	if (number < 0 || number > 127)
		return false;
	note = (uint8_t)(NMSEvent::VALID + number);
	return true;
}
} // namespace

bool TuneWords::ReadByte(const std::string& word, uint8_t& value)
{
	// One or two digits after "0x" keep the number within 255, so the cast below loses nothing.
	if (word.size() < 3 || word.size() > 4 || word.compare(0, 2, "0x") != 0)
		return false;
	char* end = nullptr;
	unsigned long const number = strtoul(word.c_str() + 2, &end, 16);
	// strtoul takes a sign by itself, so "0x-1" would otherwise wrap round and be stored as 0xFF.
	if (*end != 0 || word[2] == '-' || word[2] == '+')
		return false;
	value = (uint8_t)number;
	return true;
}

std::string TuneWords::Byte(uint8_t value)
{
	char text[8];
	snprintf(text, sizeof(text), "0x%02X", value);
	return text;
}

bool TuneWords::ReadTime(const std::string& word, float& time)
{
	float value = 0.0f;
	if (!SourceWords::ReadFloat(word, value) || value < 0.0f)
		return false;
	time = value;
	return true;
}

bool TuneWords::ReadStatus(const std::string& word, uint8_t& status)
{
	long voice = 0;
	if (word == "drum")
		status = NMSEvent::STATUS_DRUM;
	else if (word == "noise")
		status = NMSEvent::STATUS_NOISE;
	else if (SourceWords::ReadInteger(word, 0, 2, voice))
		status = (uint8_t)(NMSEvent::STATUS_VOICE + voice);
	else
		return ReadByte(word, status);
	return true;
}

std::string TuneWords::Status(uint8_t status)
{
	if (status == NMSEvent::STATUS_DRUM)
		return "drum";
	if (status == NMSEvent::STATUS_NOISE)
		return "noise";
	// The words "0" to "2" are offsets from STATUS_VOICE, the same offsets that ReadStatus adds
	// back.
	if (status >= NMSEvent::STATUS_VOICE && status < NMSEvent::STATUS_DRUM)
		return std::to_string(status - NMSEvent::STATUS_VOICE);
	return Byte(status);
}

bool TuneWords::ReadNote(const std::string& word, uint8_t& note)
{
	return ReadNoteName(word, note) || ReadFlagged(word, note);
}

std::string TuneWords::Note(uint8_t note, bool drum)
{
	// Zero is tested before the valid bit, which it also lacks; otherwise it would print as "0x00"
	// instead of "-".
	if (note == 0)
		return NONE;
	if (!(note & NMSEvent::VALID))
		return Byte(note);
	int const number = note - NMSEvent::VALID;
	if (drum)
		return std::to_string(number);
	// 69 gives 69 % 12 = 9, "A", and 69 / 12 - 1 = 4, so "A4". The table holds sharps only: a
	// source's "Eb3" is written back as "D#3", the same byte.
	return std::string(NOTE_NAMES[number % 12]) + std::to_string(number / 12 - 1);
}

bool TuneWords::ReadVelocity(const std::string& word, uint8_t& velocity)
{
	return ReadFlagged(word, velocity);
}

std::string TuneWords::Velocity(uint8_t velocity)
{
	if (velocity == 0)
		return NONE;
	if (!(velocity & NMSEvent::VALID))
		return Byte(velocity);
	return std::to_string(velocity - NMSEvent::VALID);
}

bool TuneWords::ReadBend(const std::string& word, uint8_t& bend)
{
	if (ReadByte(word, bend))
		return true;
	float semitones = 0.0f;
	if (!SourceWords::ReadFloat(word, semitones))
		return false;
	float const steps = semitones * BEND_STEPS_PER_SEMITONE + (float)BEND_CENTRE;
	// The bend must land exactly on a step: 0.5 gives 208, but 0.1 gives 195.2 and is refused, as
	// is 2, which gives 256.
	if (steps != std::floor(steps) || steps < (float)NMSEvent::VALID || steps > 255.0f)
		return false;
	bend = (uint8_t)steps;
	return true;
}

std::string TuneWords::Bend(uint8_t bend)
{
	if (!(bend & NMSEvent::VALID))
		return Byte(bend);
	char text[32];
	// %g keeps six significant digits, enough for each step of 1/32 in this range; the longest,
	// 1.96875, has exactly six.
	snprintf(text, sizeof(text), "%g", (double)(bend - BEND_CENTRE) / BEND_STEPS_PER_SEMITONE);
	return text;
}
