#pragma once

#include <cstdint>

#include "NMSEvent.h"
#include "NUtilVector.h"

class NContentReader;

// One tune of the chip synthesizer: timed note events for its four voices with each voice's
// volume and duty, read from a ".nms" file found through the stream manager.
//
// Two layouts, little-endian: files of version 1.1 and later (signed comparison) store an enable
// byte after each voice record, which replaces the caller's voice mask, and a loop event after the
// events; version 1.0 files have neither.
class NMSTune
{
public:
	static constexpr int VOICES = 4;
	static constexpr uint32_t MAX_VOLUME = 15;
	// Duty 0 to 3: 12.5 %, 25 %, 50 % and 75 % of a pulse voice's cycle high.
	static constexpr uint32_t MAX_DUTY = 3;

	// The silent base tune: no events, priority 0, every voice on at volume 15 and duty 2.
	NMSTune();
	// Reads the file. A file that is missing or cut short before its event count is logged and
	// leaves a tune without events that is not loaded. Never reads past the file's end: a count
	// larger than the file holds keeps the records there are, the last one cut short padded with
	// zeros; a negative count means no events. Volumes and duties are clamped to their ranges and a
	// loop event outside the events becomes -1, the start.
	NMSTune(const char* path, int priority, uint8_t mask);

	// Writes the tune in the 1.1 layout; the file is replaced only once it is whole.
	bool SaveToFile(const char* path) const;

	// False when the file could not be read: such a tune is not to be played.
	bool IsLoaded() const { return loaded; }

	NUtilVector<NMSEvent> events;
	// Higher wins in the synthesizer.
	int32_t priority = 0;
	// Bit v enables voice v.
	uint8_t voiceMask = 255;
	uint32_t volume[VOICES];
	uint32_t duty[VOICES];
	// Index of the event a loop jumps to; -1 is the start.
	int32_t loopEvent = -1;

private:
	bool Read(const char* path);
	bool ReadVoices(NContentReader& file, bool withEnables);
	void ReadEvents(NContentReader& file, int32_t count, const char* path);

	bool loaded = true;
};
