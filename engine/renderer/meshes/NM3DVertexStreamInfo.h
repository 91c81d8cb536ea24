#pragma once

#include <cstdint>

#include "StreamUsage.h"

// One vertex stream of a mesh file: its usage, bytes per vertex and the data (not owned).
struct NM3DVertexStreamInfo
{
	uint32_t usage = SU_NONE;
	uint32_t elementSize = 0;
	void* data = nullptr;
};
