#pragma once

#include <cstdint>

// The first 20 bytes of a mesh file.
struct NM3DHeader
{
	static const uint32_t MAGIC = 0x64336D2E; // ".m3d" read as a little-endian number
	static const int BYTES = 20;

	uint32_t magic = MAGIC;
	uint8_t version = 2;
	uint8_t revision = 1;
	uint16_t reserved = 0;
	uint32_t streamCount = 0;
	uint32_t vertexCount = 0;
	uint32_t indexCount = 0;
};
