#pragma once

#include <cstdint>
#include <initializer_list>

#include "NMSEvent.h"
#include "NMSTune.h"

// Tunes written event by event.
namespace SynthTunes
{
// An event with the note and velocity marked valid; -1 leaves either out.
inline NMSEvent Note(float time, uint8_t status, int note, int velocity, uint8_t bend = 0,
                     uint8_t control = 0)
{
	NMSEvent event;
	event.time = time;
	event.status = status;
	event.note = note < 0 ? 0 : (uint8_t)(NMSEvent::VALID + note);
	event.velocity = velocity < 0 ? 0 : (uint8_t)(NMSEvent::VALID + velocity);
	event.bend = bend;
	event.control = control;
	return event;
}

// The bend byte of a number of 32nds of a semitone.
inline uint8_t Bend(int steps)
{
	return (uint8_t)(192 + steps);
}

inline NMSTune Tune(std::initializer_list<NMSEvent> events, int priority = 1, uint8_t mask = 0x0F)
{
	NMSTune tune;
	tune.priority = priority;
	tune.voiceMask = mask;
	for (const NMSEvent& event : events)
		tune.events.push(event);
	return tune;
}

// A lone A4 on voice 0 at full velocity and volume, duty 2.
inline NMSTune LonePulse(int priority = 1)
{
	return Tune({Note(0.0f, NMSEvent::STATUS_VOICE, 69, 127)}, priority);
}
} // namespace SynthTunes
