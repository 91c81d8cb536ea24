#pragma once

#include <cstdint>

#include "NPCSDatum.h"
#include "NPCSTune.h"
#include "NUtilVector.h"

// Reads music strings in the manner of the classic PLAY statement, for example "T120 O4 L4 CDEFG".
// Read left to right and case-sensitively, starting at length 4, octave 4, tempo 120 and
// articulation 100: a number sets the length (a quarter note is 4), "O", "T" and "P" followed by a
// number set the octave, the tempo in quarter notes a minute and the percentage of each note that
// sounds, "<" and ">" shift every later octave down and up, "A" to "G" play a note and "R" rests.
// Everything else is skipped: lower-case letters, other letters of the classic statement, dots and
// blanks. Numbers too large for 32 bits read as the largest.
class NPCSParser
{
public:
	// Empties the tune's notes and appends the string's; its loop flag and priority stay. A tempo or
	// a length of 0, which would make a note last forever, is refused with a log line: false, and
	// the tune is left without notes.
	static bool ParsePlayString(const char* text, NPCSTune& tune);
	// Reads one note or rest starting at its letter and appends it; the cursor stops after what the
	// note took. A note letter may be followed by "#" (a semitone up) or "b" (down), then a number
	// that sets the octave for it and the notes after it, then "." for half as long again (the dot
	// is left for the caller to skip). A rest, semitone -1, takes nothing after its "R".
	static void ParseNote(const char*& cursor, NUtilVector<NPCSDatum>& notes, int32_t semitone,
	                      int32_t& octave, int32_t length, int32_t shift, int32_t articulation,
	                      int32_t tempo);
};
