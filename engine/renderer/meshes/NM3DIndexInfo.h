#pragma once

#include <cstdint>

// The indices of a mesh file: bytes per index and the data (not owned).
struct NM3DIndexInfo
{
	uint32_t indexSize = 0;
	void* data = nullptr;
};
