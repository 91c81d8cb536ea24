#pragma once

#include <cstdint>

// One timed event of a tune, its bytes as the file stores them. Note, velocity, bend and control
// count only with their top bit (VALID) set; the value is the byte less 128.
struct NMSEvent
{
	static constexpr uint8_t VALID = 0x80;
	// Status: 0x80 + voice; for voice 3, STATUS_DRUM plays drum noise and STATUS_NOISE pitched noise.
	static constexpr uint8_t STATUS_VOICE = 0x80;
	static constexpr uint8_t STATUS_DRUM = 0x83;
	static constexpr uint8_t STATUS_NOISE = 0xC3;
	// Control: the end of the tune; every other valid value loops.
	static constexpr uint8_t CONTROL_END = 0x80;
	static constexpr uint8_t CONTROL_LOOP = 0x81;

	// Seconds from the tune's start.
	float time = 0.0f;
	uint8_t status = 0;
	uint8_t note = 0;
	uint8_t velocity = 0;
	uint8_t bend = 0;
	uint8_t control = 0;
};
