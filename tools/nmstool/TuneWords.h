#pragma once

#include <cstdint>
#include <string>

// The words of a tune source for each stored field, read and written. Every byte field also takes
// the raw form "0xNN", which the writer uses for the bytes no other form shows, so that any tune
// prints as a text that builds it again.
class TuneWords
{
public:
	// Seconds, finite and not negative; written as SourceWords::FloatText.
	static bool ReadTime(const std::string& word, float& time);

	// 0 and 1 (pulse), 2 (triangle), "drum" and "noise" (voice 3's two modes).
	static bool ReadStatus(const std::string& word, uint8_t& status);
	static std::string Status(uint8_t status);

	// A name from C-1 to G9 ("C#4", "Eb3"; A4 is 69), a number 0 to 127, or "-" for none. Drum notes
	// are written as numbers, the General MIDI percussion keys.
	static bool ReadNote(const std::string& word, uint8_t& note);
	static std::string Note(uint8_t note, bool drum);

	// 0 to 127, or "-" for none.
	static bool ReadVelocity(const std::string& word, uint8_t& velocity);
	static std::string Velocity(uint8_t velocity);

	// Semitones from -2 to 1.96875 in steps of 1/32.
	static bool ReadBend(const std::string& word, uint8_t& bend);
	static std::string Bend(uint8_t bend);

	static bool ReadByte(const std::string& word, uint8_t& value);
	static std::string Byte(uint8_t value);
};
