/*
 * Moves typed values between memory and one C file handle. Numbers pass through ReadLittle or
 * WriteLittle, which sit on Read and Write, so short input and a closed stream are dealt with
 * there. Vectors, strings and headers are built from those numbers in a fixed field order. Nothing
 * in the file marks a field's type, so a reader has to make its calls in the order the writer made
 * them.
 */
#include "NStream.h"

#include <cstring>

#include "NFileHelpers.h"
#include "NStreamMgr.h"

// Defined here, beside NStream, so that the util library does not depend on this one.
int NStreamMgr::sopen(NStream& stream, const char* name)
{
	// Passes on Open's 0 even when no file was found; ask the stream's IsOpen instead.
	return stream.Open(name, STREAM_MODE_READ);
}

NStream::NStream() : file(nullptr) {}

NStream::NStream(const char* path, int mode) : file(nullptr)
{
	Open(path, mode);
}

NStream::~NStream()
{
	Close();
}

int NStream::Open(const char* path, int mode)
{
	// Releases the handle of an earlier Open and sets file to null, so an unknown mode or a null
	// write path leaves the stream closed.
	Close();
	if (mode == STREAM_MODE_READ)
	{
		NStreamMgr::GetInstance()->sopen(&file, path, NStreamMgr::SOURCE_ALL);
	}
	else if (mode == STREAM_MODE_WRITE && path)
	{
		// Binary mode keeps line-feed bytes from being translated on Windows; an existing file is
		// emptied.
		file = fopen(path, "wb");
	}
	return 0;
}

void NStream::Close()
{
	if (file)
	{
		fclose(file);
		file = nullptr;
	}
}

int NStream::Read(void* buffer, int bytes)
{
	// A negative count would turn into a huge size_t below.
	if (bytes <= 0)
	{
		return 0;
	}
	size_t got = file ? fread(buffer, 1, (size_t)bytes, file) : 0;
	// ReadLittle ignores the count returned, so the missing bytes must be defined: a 4-byte read
	// with only the byte 5 left gives 5.
	memset((char*)buffer + got, 0, (size_t)bytes - got);
	return (int)got;
}

int NStream::Write(const void* buffer, int bytes)
{
	if (!file || bytes <= 0)
	{
		return 0;
	}
	return (int)fwrite(buffer, 1, (size_t)bytes, file);
}

uint32_t NStream::ReadLittle(int bytes)
{
	unsigned char raw[4];
	Read(raw, bytes);
	uint32_t value = 0;
	for (int i = bytes - 1; i >= 0; --i)
	{
		// Starts from the last byte, the highest: 34 12 in the file becomes 0x12, then 0x1234. raw
		// limits bytes to 4.
		value = (value << 8) | raw[i];
	}
	return value;
}

int NStream::WriteLittle(uint32_t value, int bytes)
{
	unsigned char raw[4];
	for (int i = 0; i < bytes; ++i)
	{
		raw[i] = (unsigned char)(value >> (8 * i));
	}
	// Turns the byte count into 1 or 0, which lets callers combine results with &.
	return Write(raw, bytes) == bytes ? 1 : 0;
}

int NStream::ReadInt()
{
	return (int)ReadLittle(4);
}

unsigned int NStream::ReadUInt()
{
	return ReadLittle(4);
}

short NStream::ReadShort()
{
	// Narrowing to 16 bits restores the sign: FF FF is read as 65535 and becomes -1.
	return (short)ReadLittle(2);
}

unsigned short NStream::ReadUShort()
{
	return (unsigned short)ReadLittle(2);
}

unsigned char NStream::ReadByte()
{
	return (unsigned char)ReadLittle(1);
}

bool NStream::ReadBool()
{
	return ReadLittle(1) != 0;
}

float NStream::ReadFloat()
{
	uint32_t bits = ReadLittle(4);
	float value;
	memcpy(&value, &bits, sizeof(value));
	return value;
}

NVec2 NStream::ReadVec2()
{
	// Separate statements fix the order of the reads; as constructor arguments they could be
	// evaluated in any order.
	float x = ReadFloat();
	float y = ReadFloat();
	return NVec2(x, y);
}

NVec3 NStream::ReadVec3()
{
	float x = ReadFloat();
	float y = ReadFloat();
	float z = ReadFloat();
	return NVec3(x, y, z);
}

NVec4 NStream::ReadVec4()
{
	float x = ReadFloat();
	float y = ReadFloat();
	float z = ReadFloat();
	float w = ReadFloat();
	return NVec4(x, y, z, w);
}

int64_t NStream::BytesLeft()
{
	int64_t left = BytesToEndOfFile(file);
	return left < 0 ? 0 : left;
}

NString NStream::ReadString()
{
	if (!file)
	{
		return NString();
	}
	uint32_t length = ReadUInt();
	// A length beyond the end of the file cannot be met, so it never sizes the buffer.
	int64_t left = BytesLeft();
	// A stated length of 1000 with 10 bytes left keeps 10. left is cast only when smaller than
	// length, so it fits 32 bits.
	uint32_t kept = (int64_t)length > left ? (uint32_t)left : length;
	char* text = new char[(size_t)kept + 1];
	Read(text, (int)kept);
	text[kept] = 0;
	NString value(text);
	delete[] text;
	return value;
}

NHashedString NStream::ReadHashedString()
{
	if (!file)
	{
		return NHashedString();
	}
	NString text = ReadString();
	return NHashedString(text.GetText(), false);
}

NHandle NStream::ReadHandle()
{
	// Consumes no bytes, matching WriteHandle, so the fields after a handle stay aligned.
	return NHandle();
}

NFileHeader NStream::ReadHeader()
{
	NFileHeader header;
	header.type = ReadUInt();
	header.major = ReadShort();
	header.minor = ReadShort();
	return header;
}

int NStream::WriteInt(int value)
{
	return WriteLittle((uint32_t)value, 4);
}

int NStream::WriteUInt(unsigned int value)
{
	return WriteLittle(value, 4);
}

int NStream::WriteShort(short value)
{
	return WriteLittle((uint16_t)value, 2);
}

int NStream::WriteUShort(unsigned short value)
{
	return WriteLittle(value, 2);
}

int NStream::WriteByte(unsigned char value)
{
	return WriteLittle(value, 1);
}

int NStream::WriteBool(bool value)
{
	return WriteLittle(value ? 1 : 0, 1);
}

int NStream::WriteFloat(float value)
{
	uint32_t bits;
	memcpy(&bits, &value, sizeof(bits));
	return WriteLittle(bits, 4);
}

int NStream::WriteVec2(const NVec2& value)
{
	int written = WriteFloat(value.x);
	// &= does not short-circuit: the later components are still attempted after a failure, and the
	// result is 1 only if all succeeded.
	written &= WriteFloat(value.y);
	return written;
}

int NStream::WriteVec3(const NVec3& value)
{
	int written = WriteFloat(value.x);
	written &= WriteFloat(value.y);
	written &= WriteFloat(value.z);
	return written;
}

int NStream::WriteVec4(const NVec4& value)
{
	int written = WriteFloat(value.x);
	written &= WriteFloat(value.y);
	written &= WriteFloat(value.z);
	written &= WriteFloat(value.w);
	return written;
}

void NStream::WriteString(const NString& value)
{
	if (!file)
	{
		return;
	}
	const char* text = value.GetText();
	uint32_t length = (uint32_t)strlen(text);
	// The length excludes the NUL, which ReadString adds itself; an empty string is stored as four
	// zero bytes.
	WriteUInt(length);
	Write(text, (int)length);
}

void NStream::WriteHashedString(const NHashedString& value)
{
	const char* text = value.getString();
	// Null text is stored as an empty string, so the reader still finds a length.
	WriteString(NString(text ? text : ""));
}

void NStream::WriteHandle(const NHandle&) {}

int NStream::WriteHeader(const NFileHeader& value)
{
	int written = WriteUInt(value.type);
	written &= WriteShort(value.major);
	written &= WriteShort(value.minor);
	return written;
}
