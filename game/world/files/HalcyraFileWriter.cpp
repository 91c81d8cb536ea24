/*
 * Collects a whole file in one byte vector and touches the disk only in Save. The Put calls append
 * in call order, so that order is the file's layout.
 */
#include "HalcyraFileWriter.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

#include "NAtomicFile.h"
#include "NFileHelpers.h"

void HalcyraFileWriter::PutU8(uint8_t value)
{
	bytes.push_back(value);
}

void HalcyraFileWriter::PutI32(int32_t value)
{
	// Lowest byte first: 258 is stored as 02 01 00 00.
	unsigned char stored[4];
	StoreLittleU32(stored, (uint32_t)value);
	bytes.insert(bytes.end(), stored, stored + 4);
}

void HalcyraFileWriter::PutF32(float value)
{
	PutI32(std::bit_cast<int32_t>(value));
}

void HalcyraFileWriter::PutZeros(int64_t count)
{
	bytes.insert(bytes.end(), (size_t)count, 0);
}

void HalcyraFileWriter::PutBytes(const uint8_t* data, int64_t count)
{
	bytes.insert(bytes.end(), data, data + count);
}

void HalcyraFileWriter::PutString(const char* text)
{
	const size_t length = strlen(text);
	PutI32((int32_t)length);
	PutBytes((const uint8_t*)text, (int64_t)length);
}

bool HalcyraFileWriter::Save(const char* path)
{
	// A moved-from vector has no specified content, hence the clear. The bytes are gone after a
	// failed save too, so a retry has to put them again.
	const std::vector<uint8_t> written = std::move(bytes);
	bytes.clear();
	NAtomicFile output;
	FILE* const file = output.Open(path);
	if (!file)
		return false;
	if (fwrite(written.data(), 1, written.size(), file) != written.size())
	{
		output.Abandon();
		return false;
	}
	return output.Commit();
}
