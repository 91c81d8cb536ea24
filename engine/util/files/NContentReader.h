#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A content file opened through the stream manager (packs and folders) and read without ever
// passing its end: a pack hands out a handle on the whole pack file, so the entry's size is the
// only limit there is. Every read takes all it asks for or fails.
class NContentReader
{
public:
	explicit NContentReader(const char* name);
	~NContentReader();
	NContentReader(const NContentReader&) = delete;
	NContentReader& operator=(const NContentReader&) = delete;

	bool IsOpen() const { return file != nullptr; }
	// Bytes left between the read position and the end of the file.
	int64_t Remaining() const { return remaining; }
	// The handle, for readers that hand it on after checking Remaining.
	FILE* Handle() const { return file; }
	// Hands the open handle to the caller, who closes it; the reader is closed from then on.
	FILE* Release();

	bool Read(void* dst, int64_t bytes);
	bool Skip(int64_t bytes);
	bool ReadU8(uint8_t& value);
	bool ReadU16(uint16_t& value);
	bool ReadU32(uint32_t& value);
	bool ReadI32(int32_t& value);
	bool ReadU32BigEndian(uint32_t& value);

private:
	FILE* file = nullptr;
	int64_t remaining = 0;
};
