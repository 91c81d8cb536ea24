#pragma once

#include <cstdint>
#include <cstdio>

#include "NFileHeader.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NVec2.h"
#include "NVec3.h"
#include "NVec4.h"

enum EStreamMode
{
	STREAM_MODE_READ = 1,
	STREAM_MODE_WRITE = 2
};

// A typed binary stream over one file, little-endian, field by field, without padding or framing.
// Read mode finds the file through the stream manager (every source, then the bare path); write mode
// creates the file on disk. A closed stream reads zeros and empty values and writes nothing.
class NStream
{
public:
	NStream();
	NStream(const char* path, int mode);
	virtual ~NStream();
	NStream(const NStream&) = delete;
	NStream& operator=(const NStream&) = delete;

	// Always 0; the stream is open when a handle was produced.
	int Open(const char* path, int mode);
	void Close();
	bool IsOpen() const { return file != nullptr; }

	int ReadInt();
	unsigned int ReadUInt();
	short ReadShort();
	unsigned short ReadUShort();
	unsigned char ReadByte();
	bool ReadBool();
	float ReadFloat();
	NVec2 ReadVec2();
	NVec3 ReadVec3();
	NVec4 ReadVec4();
	NString ReadString();
	NHashedString ReadHashedString();
	NHandle ReadHandle();
	NFileHeader ReadHeader();

	// Each returns the number of items written: 1, or 0 on a closed stream or a failed write.
	int WriteInt(int value);
	int WriteUInt(unsigned int value);
	int WriteShort(short value);
	int WriteUShort(unsigned short value);
	int WriteByte(unsigned char value);
	int WriteBool(bool value);
	int WriteFloat(float value);
	int WriteVec2(const NVec2& value);
	int WriteVec3(const NVec3& value);
	int WriteVec4(const NVec4& value);
	void WriteString(const NString& value);
	void WriteHashedString(const NHashedString& value);
	// Handles name live objects of one run only, so nothing is stored.
	void WriteHandle(const NHandle& value);
	int WriteHeader(const NFileHeader& value);

	// Raw bytes; each returns the number of bytes moved. A short read leaves zeros behind.
	int Read(void* buffer, int bytes);
	int Write(const void* buffer, int bytes);

private:
	FILE* file;

	uint32_t ReadLittle(int bytes);
	int WriteLittle(uint32_t value, int bytes);
	int64_t BytesLeft();
};
