/*
 * Turns a music string into timed notes in one pass. ParsePlayString keeps the running length,
 * octave, tempo, articulation and shift; ParseNote makes one datum from them and takes the octave
 * by reference, because a number after a note also changes it for later notes. Each turn moves the
 * cursor on by at least one character, so the loop ends.
 */
#include "NPCSParser.h"

#include <cstdio>

#include "NLogger.h"

namespace
{
const int32_t LARGEST = 0x7FFFFFFF;
// Semitones above C of the letters "A" to "G".
const int32_t SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};
// A whole note at tempo 1 lasts 240 s: four quarter notes of a minute each.
const float WHOLE_NOTE_SECONDS = 240.0f;
const float DOTTED = 1.5f;

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// The run of digits at the cursor, which is moved past it; LARGEST when it does not fit.
int32_t ReadNumber(const char*& cursor)
{
	int64_t value = 0;
	for (; IsDigit(*cursor); ++cursor)
	{
		// Clamping after each digit keeps the next multiplication by ten well inside 64 bits,
		// however long the run is.
		value = value * 10 + (*cursor - '0');
		if (value > LARGEST)
			value = LARGEST;
	}
	return (int32_t)value;
}

int32_t Shifted(int32_t shift, int32_t by)
{
	int64_t const moved = (int64_t)shift + by;
	return moved > LARGEST ? LARGEST : moved < -LARGEST ? -LARGEST : (int32_t)moved;
}

bool Refuse(const char* text, NPCSTune& tune, const char* what)
{
	char line[300];
	snprintf(line, sizeof(line),
	         "NPCSParser: %s 0 in music string \"%.200s\", the tune is left without notes", what, text);
	NLogger::Log(line);
	tune.notes.clear();
	return false;
}
} // namespace

bool NPCSParser::ParsePlayString(const char* text, NPCSTune& tune)
{
	tune.notes.clear();
	int32_t length = 4;
	int32_t octave = 4;
	int32_t tempo = 120;
	int32_t articulation = 100;
	int32_t shift = 0;
	const char* cursor = text ? text : "";
	while (*cursor)
	{
		char const c = *cursor;
		if (IsDigit(c))
		{
			length = ReadNumber(cursor);
			if (length == 0)
				return Refuse(text, tune, "length");
		}
		else if ((c == 'O' || c == 'T' || c == 'P') && IsDigit(cursor[1]))
		{
			// The letter counts as a setting only when a digit follows; a bare "T" goes to the
			// last branch and leaves the tempo alone.
			++cursor;
			int32_t const value = ReadNumber(cursor);
			if (c == 'O')
				octave = value;
			else if (c == 'P')
				articulation = value;
			else if (value == 0)
				return Refuse(text, tune, "tempo");
			else
				tempo = value;
		}
		else if (c >= 'A' && c <= 'G')
			ParseNote(cursor, tune.notes, SEMITONES[c - 'A'], octave, length, shift, articulation, tempo);
		else if (c == 'R')
			ParseNote(cursor, tune.notes, NPCSDatum::REST, octave, length, shift, articulation, tempo);
		else
		{
			if (c == '<' || c == '>')
				shift = Shifted(shift, c == '<' ? -1 : 1);
			++cursor;
		}
	}
	return true;
}

void NPCSParser::ParseNote(const char*& cursor, NUtilVector<NPCSDatum>& notes, int32_t semitone,
                           int32_t& octave, int32_t length, int32_t shift, int32_t articulation,
                           int32_t tempo)
{
	++cursor;
	NPCSDatum datum;
	// At tempo 120 and length 4 this is 240 / 120 / 4 = 0.5 s; ParsePlayString has already refused
	// a zero in either.
	datum.duration = WHOLE_NOTE_SECONDS / (float)tempo / (float)length;
	if (semitone != NPCSDatum::REST)
	{
		int32_t accidental = 0;
		if (*cursor == '#' || *cursor == 'b')
			accidental = *cursor++ == '#' ? 1 : -1;
		if (IsDigit(*cursor))
			octave = ReadNumber(cursor);
		if (*cursor == '.')
			datum.duration *= DOTTED;
		// An A in octave 4 gives 9 + 4 * 12 = 57. The lower clamp also keeps a C flat in octave 0,
		// which comes to -1, from being taken for a rest.
		int64_t const note = semitone + ((int64_t)octave + shift) * 12 + accidental;
		datum.note = note < 0 ? 0 : note > NPCSDatum::HIGHEST_NOTE ? NPCSDatum::HIGHEST_NOTE : (int32_t)note;
	}
	float const volume = (float)articulation / 100.0f;
	datum.volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
	notes.push(datum);
}
