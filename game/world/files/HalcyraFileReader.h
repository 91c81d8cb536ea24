#pragma once

#include <cstdint>

#include "NContentReader.h"

class NString;

// A content file in one of the world's binary formats, read in sequence: little-endian numbers, and
// strings of an int32 byte count followed by the bytes. Maps and sheet files come from mods as well
// as from the game's packs, so every count and length is checked against the bytes the file has
// left. Faults are logged as one line naming the reading operation, the file, the offset and what
// the fault leaves behind.
class HalcyraFileReader : public NContentReader
{
public:
	// operation names the reader in the log ("OpenMapFile"); outcome says what a fault leaves ("the
	// world is left empty").
	HalcyraFileReader(const char* operation, const char* path, const char* outcome);

	bool ReadF32(float& value);
	// A record count: 0 for none or a negative count; refused when the bytes left cannot hold that
	// many records of at least smallest bytes.
	bool ReadCount(int32_t& count, int64_t smallest, const char* records);
	// A string of at most longest bytes; a longer one is refused before it is read.
	bool ReadString(NString& text, int32_t longest = INT32_MAX);
	bool SkipString();

	// Bytes read so far.
	int64_t Offset() const;
	// Log that the file cannot be opened, or a fault at the current offset or at the given one;
	// always false.
	bool CannotOpen() const;
	bool Damaged(const char* what) const;
	bool DamagedAt(int64_t offset, const char* what) const;
	// A line about the file that is no fault of the read.
	void Log(const char* what) const;

private:
	const char* operation;
	const char* path;
	const char* outcome;
	int64_t size;

	bool ReadStringLength(int32_t& length, int32_t longest);
};
