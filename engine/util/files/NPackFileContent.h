#pragma once

#include <cstdint>

// One 256-byte directory entry of a content pack.
struct NPackFileContent
{
	static const int NAME_SIZE = 248;
	static const int DISK_SIZE = 256;

	char name[NAME_SIZE] = {};
	uint32_t offset = 0;
	uint32_t size = 0;
};
