/*
 * Adds bounds checks and fault messages to a sequential reader. Counts and string lengths are
 * compared with the bytes left before anything is allocated or looped over. ReadCount, ReadString
 * and SkipString log their own faults, so a caller just passes their false on, while after a
 * failed ReadF32 or plain read the caller has to call Damaged itself.
 */
#include "HalcyraFileReader.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "NLogger.h"
#include "NString.h"

// The base is constructed first, so Remaining() here is taken before any read and gives the size
// Offset counts from. The three texts are kept as pointers and must outlive the reader.
HalcyraFileReader::HalcyraFileReader(const char* operation, const char* path, const char* outcome)
    : NContentReader(path), operation(operation), path(path), outcome(outcome), size(Remaining())
{
}

bool HalcyraFileReader::ReadF32(float& value)
{
	uint32_t bits = 0;
	if (!ReadU32(bits))
		return false;
	value = std::bit_cast<float>(bits);
	return true;
}

bool HalcyraFileReader::ReadCount(int32_t& count, int64_t smallest, const char* records)
{
	// Taken before the read, so that a refused count is reported where it starts and not four
	// bytes later.
	const int64_t at = Offset();
	if (!ReadI32(count))
		return Damaged("the file ends before a count");
	count = std::max(count, 0);
	// Dividing avoids the overflow that count * smallest could cause; smallest must be above zero.
	// With 100 bytes left and records of at least 32, 100 / 32 = 3, so a count of 3 passes and 4
	// is refused.
	if (count <= Remaining() / smallest)
		return true;
	char what[128];
	snprintf(what, sizeof(what), "%" PRId32 " %s do not fit in the bytes left", count, records);
	return DamagedAt(at, what);
}

bool HalcyraFileReader::ReadStringLength(int32_t& length, int32_t longest)
{
	const int64_t at = Offset();
	if (!ReadI32(length))
		return Damaged("the file ends before a string");
	if (length < 0 || length > Remaining())
		return DamagedAt(at, "a string's length is negative or longer than the bytes left");
	if (length > longest)
	{
		char what[128];
		snprintf(what, sizeof(what),
		         "a string of %" PRId32 " bytes is longer than the %" PRId32 " it may hold", length, longest);
		return DamagedAt(at, what);
	}
	return true;
}

bool HalcyraFileReader::ReadString(NString& text, int32_t longest)
{
	int32_t length = 0;
	if (!ReadStringLength(length, longest))
		return false;
	// The length has already been held against the bytes left, so a damaged length cannot ask for
	// more memory than the file has bytes.
	std::vector<char> bytes((size_t)length);
	if (!Read(bytes.data(), length))
		return Damaged("the file ends in a string");
	text = NString(bytes.data(), length);
	return true;
}

bool HalcyraFileReader::SkipString()
{
	int32_t length = 0;
	// INT32_MAX lifts the length limit, as nothing is stored. Damaged returns false, so a failed
	// skip is logged and fails the whole expression.
	return ReadStringLength(length, INT32_MAX) && (Skip(length) || Damaged("the file ends in a string"));
}

int64_t HalcyraFileReader::Offset() const
{
	return size - Remaining();
}

bool HalcyraFileReader::CannotOpen() const
{
	char what[256];
	snprintf(what, sizeof(what), "cannot be opened; %s", outcome);
	Log(what);
	return false;
}

bool HalcyraFileReader::Damaged(const char* what) const
{
	return DamagedAt(Offset(), what);
}

bool HalcyraFileReader::DamagedAt(int64_t offset, const char* what) const
{
	char line[512];
	snprintf(line, sizeof(line), "damaged at byte %" PRId64 ": %s; %s", offset, what, outcome);
	Log(line);
	return false;
}

void HalcyraFileReader::Log(const char* what) const
{
	char line[1024];
	snprintf(line, sizeof(line), "%s: %s: %s", operation, path, what);
	NLogger::Log(line);
}
