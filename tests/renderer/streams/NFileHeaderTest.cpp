/*
 * Checks the version and type queries of a file header, where the major number decides and the
 * minor one counts only between equal majors.
 */
#include <gtest/gtest.h>

#include "NFileHeader.h"

TEST(FileHeader, VersionPredicatesOfA20Header)
{
	const NFileHeader header(0x64646E2E, 2, 0);
	struct Case
	{
		int16_t major;
		int16_t minor;
		bool atLeast;
		bool atMost;
		bool exactly;
	};
	// Against 2.0, version 1.5 is reached although 5 is more than 0, while 2.1 is not.
	const Case cases[] = {
	    {1, 5, true, false, false}, {2, 0, true, true, true},    {2, 1, false, true, false},
	    {3, 0, false, true, false}, {-1, 9, true, false, false}, {1, -3, true, false, false},
	};
	for (const Case& c : cases)
	{
		// IsVersion means at least, not exactly, so it shares its expected value with the next
		// call.
		EXPECT_EQ(header.IsVersion(c.major, c.minor), c.atLeast) << c.major << "." << c.minor;
		EXPECT_EQ(header.IsAtLeastVersion(c.major, c.minor), c.atLeast) << c.major << "." << c.minor;
		EXPECT_EQ(header.IsAtMostVersion(c.major, c.minor), c.atMost) << c.major << "." << c.minor;
		EXPECT_EQ(header.IsExactlyVersion(c.major, c.minor), c.exactly) << c.major << "." << c.minor;
	}
	EXPECT_TRUE(header.IsBetweenVersionsInclusive(1, 0, 2, 0));
	EXPECT_TRUE(header.IsBetweenVersionsInclusive(2, 0, 2, 0));
	EXPECT_FALSE(header.IsBetweenVersionsInclusive(2, 1, 3, 0));
	EXPECT_FALSE(header.IsBetweenVersionsInclusive(1, 0, 1, 9));
	EXPECT_TRUE(header.IsFileType(0x64646E2E));
	EXPECT_FALSE(header.IsFileType(0x6B706E2E));
}

TEST(FileHeader, NegativeVersionsCompareSigned)
{
	// Taken as unsigned, -1 would be the highest minor number and both answers below would flip.
	const NFileHeader header(0, -1, 0);
	EXPECT_FALSE(header.IsVersion(0, 0));
	EXPECT_TRUE(header.IsAtMostVersion(0, 0));
	const NFileHeader empty;
	EXPECT_TRUE(empty.IsExactlyVersion(0, 0));
	EXPECT_EQ(empty.type, 0u);
}
