#pragma once

#include <cstdint>
#include <vector>

// Builds a file of the world's binary formats in memory, field by field as the readers read it
// (little-endian numbers, strings of an int32 byte count and the bytes), then replaces the file
// whole.
class HalcyraFileWriter
{
public:
	void PutU8(uint8_t value);
	void PutI32(int32_t value);
	void PutF32(float value);
	void PutZeros(int64_t count);
	void PutBytes(const uint8_t* data, int64_t count);
	void PutString(const char* text);

	// Writes the bytes put so far as a new file renamed over the one at path, and starts over;
	// false, the old file kept, when it cannot be written.
	bool Save(const char* path);

private:
	std::vector<uint8_t> bytes;
};
