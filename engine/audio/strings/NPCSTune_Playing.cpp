/*
 * Builds the playing copy of a tune, passing each note through Playable: the player uses the note
 * number as a table index and takes durations off its time in a loop.
 */
#include "NPCSTune_Playing.h"

#include "NSynthAsset.h"

namespace
{
NPCSDatum Playable(NPCSDatum datum)
{
	if (datum.note < NPCSDatum::REST)
		datum.note = NPCSDatum::REST;
	else if (datum.note > NPCSDatum::HIGHEST_NOTE)
		datum.note = NPCSDatum::HIGHEST_NOTE;
	// Not a number, too, lasts one sample.
	if (!(datum.duration >= NSynthAsset::SAMPLE_SECONDS))
		datum.duration = NSynthAsset::SAMPLE_SECONDS;
	return datum;
}
} // namespace

NPCSTune_Playing::NPCSTune_Playing(const NPCSTune& tune) : loop(tune.loop), priority(tune.priority)
{
	for (const NPCSDatum& datum : tune.notes)
		notes.push(Playable(datum));
}
