#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "NMSEvent.h"
#include "PackFixtures.h"

// Tune files built byte by byte, in either layout, whatever their fields say.
namespace TuneFixtures
{
using PackFixtures::U32;

inline std::string F32(float value)
{
	uint32_t bits = 0;
	memcpy(&bits, &value, sizeof(bits));
	return U32(bits);
}

inline std::string Record(float time, uint8_t status, uint8_t note, uint8_t velocity, uint8_t bend = 0,
                          uint8_t control = 0, const std::string& reserved = std::string(3, '\0'))
{
	return F32(time) + std::string{(char)status, (char)note, (char)velocity, (char)bend, (char)control} +
	       reserved;
}

// The nine stored bytes of an event in memory, as Record lays them out.
inline std::string Stored(const NMSEvent& event)
{
	return Record(event.time, event.status, event.note, event.velocity, event.bend, event.control)
	    .substr(0, 9);
}

struct Voice
{
	uint32_t volume = 15;
	uint32_t duty = 2;
	uint8_t enable = 1;
};

struct TuneFile
{
	uint32_t major = 1;
	uint32_t subVersion = 1;
	// The 1.1 layout: enable bytes after the voices, the loop event after the events.
	bool enables = true;
	Voice voices[4];
	// The records' count unless given.
	std::optional<int32_t> count;
	std::vector<std::string> records;
	int32_t loop = -1;

	std::string Bytes() const
	{
		std::string bytes = "TUNE" + U32(major) + U32(subVersion);
		for (const Voice& voice : voices)
		{
			bytes += U32(voice.volume) + U32(voice.duty);
			if (enables)
				bytes += (char)voice.enable;
		}
		bytes += U32((uint32_t)count.value_or((int32_t)records.size()));
		for (const std::string& record : records)
			bytes += record;
		if (enables)
			bytes += U32((uint32_t)loop);
		return bytes;
	}
};
} // namespace TuneFixtures
