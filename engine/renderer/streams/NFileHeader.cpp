/*
 * Answers version questions about a header by handing its own pair and the wanted pair to one
 * shared comparison, whose argument order decides the direction of the test.
 */
#include "NFileHeader.h"

#include "NFileHelpers.h"

NFileHeader::NFileHeader() : type(0), major(0), minor(0) {}

NFileHeader::NFileHeader(uint32_t type, int16_t major, int16_t minor) : type(type), major(major), minor(minor)
{
}

bool NFileHeader::IsFileType(uint32_t tag) const
{
	return tag == type;
}

bool NFileHeader::IsVersion(int16_t wantedMajor, int16_t wantedMinor) const
{
	// The :: is needed: inside the class the two-argument member hides the free function of that
	// name.
	return ::IsVersion(major, minor, wantedMajor, wantedMinor);
}

bool NFileHeader::IsAtLeastVersion(int16_t wantedMajor, int16_t wantedMinor) const
{
	return IsVersion(wantedMajor, wantedMinor);
}

bool NFileHeader::IsAtMostVersion(int16_t wantedMajor, int16_t wantedMinor) const
{
	// Swapped arguments turn "at least" into "at most": the wanted version must be at least this
	// one.
	return ::IsVersion(wantedMajor, wantedMinor, major, minor);
}

bool NFileHeader::IsExactlyVersion(int16_t wantedMajor, int16_t wantedMinor) const
{
	return major == wantedMajor && minor == wantedMinor;
}

bool NFileHeader::IsBetweenVersionsInclusive(int16_t lowMajor, int16_t lowMinor, int16_t highMajor,
                                             int16_t highMinor) const
{
	return IsAtLeastVersion(lowMajor, lowMinor) && IsAtMostVersion(highMajor, highMinor);
}
