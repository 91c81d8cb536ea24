#pragma once

#include <cstdint>

#include "QELTAudioFormat.h"

// What a mixer buffer is made from: its size in bytes and the format it holds.
struct QELTAudioBufferDesc
{
	uint32_t size = 0;
	const QELTAudioFormat* format = nullptr;
};
