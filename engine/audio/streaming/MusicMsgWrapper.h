#pragma once

#include <cstdint>
#include <cstring>

// One call the main thread queued for a streamed sound, run at the music thread's next pass: a kind
// and a 32-bit value (a flag in the low byte, a float's bits, or a plain number).
struct MusicMsgWrapper
{
	// Kind 0 and kinds above PASS_MSG are skipped.
	static const uint32_t PLAY = 1;
	static const uint32_t PAUSE = 2;
	static const uint32_t STOP = 3;
	static const uint32_t SET_VOLUME = 4;
	static const uint32_t SET_PAN = 5;
	static const uint32_t PASS_MSG = 6;

	static MusicMsgWrapper Number(uint32_t kind, uint32_t value) { return MusicMsgWrapper{kind, value}; }

	static MusicMsgWrapper Float(uint32_t kind, float value)
	{
		uint32_t bits;
		memcpy(&bits, &value, sizeof(bits));
		return MusicMsgWrapper{kind, bits};
	}

	bool AsBool() const { return (value & 0xFF) != 0; }

	float AsFloat() const
	{
		float number;
		memcpy(&number, &value, sizeof(number));
		return number;
	}

	uint32_t kind = 0;
	uint32_t value = 0;
};
