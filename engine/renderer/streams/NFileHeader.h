#pragma once

#include <cstdint>

// The 8-byte header of the engine's binary files: a type tag (as a rule four characters) and a
// major and minor version.
class NFileHeader
{
public:
	uint32_t type;
	int16_t major;
	int16_t minor;

	NFileHeader();
	NFileHeader(uint32_t type, int16_t major, int16_t minor);

	bool IsFileType(uint32_t tag) const;
	// At least the given version.
	bool IsVersion(int16_t wantedMajor, int16_t wantedMinor) const;
	bool IsAtLeastVersion(int16_t wantedMajor, int16_t wantedMinor) const;
	bool IsAtMostVersion(int16_t wantedMajor, int16_t wantedMinor) const;
	bool IsExactlyVersion(int16_t wantedMajor, int16_t wantedMinor) const;
	bool IsBetweenVersionsInclusive(int16_t lowMajor, int16_t lowMinor, int16_t highMajor,
	                                int16_t highMinor) const;
};
