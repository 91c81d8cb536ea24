#pragma once

#include <cstdint>

#include "NMSTune.h"

// One sample of the synthesizer's ring before it is mixed down: each voice's partial sum, and
// with exclusive channels the priority of the tune that wrote each voice last.
struct CBufferElement
{
	// An owner byte of a voice no tune has claimed.
	static constexpr uint8_t NO_OWNER = 255;

	// Silent and owned by no tune.
	void Clear()
	{
		for (int v = 0; v < NMSTune::VOICES; ++v)
		{
			value[v] = 0.0f;
			owner[v] = NO_OWNER;
		}
	}

	float value[NMSTune::VOICES] = {};
	uint8_t owner[NMSTune::VOICES] = {NO_OWNER, NO_OWNER, NO_OWNER, NO_OWNER};
};
