#pragma once

#include <cstdint>

#include "NPCSDatum.h"
#include "NPCSTune.h"
#include "NUtilVector.h"

// One music-string tune as the square-wave player plays it: a copy of its notes with its phase, its
// place in them and how far it has rendered.
struct NPCSTune_Playing
{
	NPCSTune_Playing() = default;
	// A tune about to start, from its first note at phase 0, not yet rendered. Notes are copied as
	// the player can play them: a note below the table rests, one above plays the highest note, and
	// every note lasts at least one sample (in float arithmetic a shorter one would never pass).
	explicit NPCSTune_Playing(const NPCSTune& tune);

	NUtilVector<NPCSDatum> notes;
	bool loop = false;
	int32_t priority = 0;
	// Radians, within one cycle.
	float phase = 0.0f;
	int32_t currentNote = 0;
	// Seconds into the current note.
	float time = 0.0f;
	// Byte offset in the ring up to which the tune has rendered; -1 before its first rendering.
	int32_t writePosition = -1;
	// While not -1, the tune is silent until it reaches this byte offset, where higher tunes that
	// were playing when it started stopped rendering ahead.
	int32_t waitPosition = -1;
	// Set after the last note of a tune that does not loop; the next writing update removes it.
	bool finished = false;
};
