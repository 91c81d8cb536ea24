#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NMSEvent.h"
#include "NMSTune.h"
#include "NMSTuneUsage.h"
#include "NUtilVector.h"

// One tune as the synthesizer plays it: a copy of the tune's events and voice settings with the
// state of its four voices and how far it has rendered.
struct NMSTune_Playing
{
	NMSTune_Playing() = default;
	// A tune about to start: time 0, the first event next, all voices silent, not yet rendered.
	NMSTune_Playing(const NMSTune& tune, NHashedString name, NMSTuneUsage usage, bool exclusive);

	// Makes this one the tune about to start, its events copied into the storage it already has:
	// a list whose slots are started again and again allocates nothing once each has held its
	// longest tune.
	void Start(const NMSTune& tune, NHashedString name, NMSTuneUsage usage, bool exclusive);

	NUtilVector<NMSEvent> events;
	int32_t priority = 0;
	uint8_t voiceMask = 0;
	uint32_t volume[NMSTune::VOICES] = {};
	uint32_t duty[NMSTune::VOICES] = {};
	int32_t loopEvent = -1;
	// Seconds rendered so far, a float sum of single samples.
	float time = 0.0f;
	// Each voice's place in its cycle, in [0, 1).
	float phase[NMSTune::VOICES] = {};
	// Cycles per sample of each voice before bend.
	float step[NMSTune::VOICES] = {};
	float amplitude[NMSTune::VOICES] = {};
	// Semitones.
	float bend[NMSTune::VOICES] = {};
	// The first event not yet executed.
	int32_t nextEvent = 0;
	// Byte offset in the ring up to which the tune has rendered; -1 before its first rendering.
	int32_t writePosition = -1;
	// Set by an end event; the next writing update removes the tune.
	bool finished = false;
	// The null name for anonymous tunes.
	NHashedString name;
	NMSTuneUsage usage = NMS_USAGE_UNSCALED;
	// Silences every tune before it in the list on the voices of its mask.
	bool exclusive = false;
	// The step factor of each voice's bend, worked out when the bend changes.
	double bendFactor[NMSTune::VOICES] = {1.0, 1.0, 1.0, 1.0};
};
