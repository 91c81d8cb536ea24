/*
 * Reads a content file front to back against a count of the bytes left. The constructor opens the
 * file and takes its size from the stream manager; Read and Skip check that count before they
 * touch the handle and lower it afterwards, and the typed readers all go through Read.
 */
#include "NContentReader.h"

#include "NFileHelpers.h"
#include "NStreamMgr.h"

NContentReader::NContentReader(const char* name)
{
	NStreamMgr* streams = NStreamMgr::GetInstance();
	if (streams->sopen(&file, name, NStreamMgr::SOURCE_CONTENT) != 0 || !file)
	{
		file = nullptr;
		return;
	}
	int size = streams->GetFileSizeS(name, NStreamMgr::SOURCE_CONTENT);
	// A size that is zero or negative leaves nothing to read, so requests for one byte or more
	// fail.
	remaining = size > 0 ? size : 0;
}

NContentReader::~NContentReader()
{
	if (file)
		fclose(file);
}

FILE* NContentReader::Release()
{
	FILE* const handed = file;
	file = nullptr;
	remaining = 0;
	return handed;
}

bool NContentReader::Read(void* dst, int64_t bytes)
{
	if (!file || bytes < 0 || bytes > remaining)
		return false;
	if (bytes == 0)
		return true;
	if (fread(dst, 1, (size_t)bytes, file) != (size_t)bytes)
	{
		// The file position is no longer known to match the count, so later reads of any bytes are
		// refused.
		remaining = 0;
		return false;
	}
	remaining -= bytes;
	return true;
}

bool NContentReader::Skip(int64_t bytes)
{
	if (!file || bytes < 0 || bytes > remaining)
		return false;
	if (fseek(file, (long)bytes, SEEK_CUR) != 0)
	{
		remaining = 0;
		return false;
	}
	remaining -= bytes;
	return true;
}

bool NContentReader::ReadU8(uint8_t& value)
{
	return Read(&value, 1);
}

bool NContentReader::ReadU16(uint16_t& value)
{
	uint8_t b[2];
	if (!Read(b, 2))
		return false;
	// Assembled from bytes, so the result does not depend on the machine's byte order.
	value = LoadLittleU16(b);
	return true;
}

bool NContentReader::ReadU32(uint32_t& value)
{
	uint8_t b[4];
	if (!Read(b, 4))
		return false;
	value = LoadLittleU32(b);
	return true;
}

bool NContentReader::ReadI32(int32_t& value)
{
	uint32_t u;
	if (!ReadU32(u))
		return false;
	value = (int32_t)u;
	return true;
}

bool NContentReader::ReadU32BigEndian(uint32_t& value)
{
	uint8_t b[4];
	if (!Read(b, 4))
		return false;
	value = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | (uint32_t)b[3];
	return true;
}
