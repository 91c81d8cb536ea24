#pragma once

#include <cstdint>
#include <vector>

#include "NVertStr.h"

// A mesh file's geometry as read and checked: the header's version, the index width and tangent flag
// as the file gives them, the indices narrowed to 16 bits (each names one of the vertices), and every
// stream block with its data, empty for a block that was passed over.
struct M3DContents
{
	uint8_t version = 0;
	uint8_t tangentFlag = 0;
	uint32_t indexSize = 0;
	uint32_t vertexCount = 0;
	std::vector<unsigned short> indices;
	std::vector<NVertStr> streams;
	std::vector<std::vector<float>> data;
};
