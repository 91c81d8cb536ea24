/*
 * Pins down the small file helpers: existence checks, whole-file reads, checksums, per-user paths,
 * folder listings, name checks and version comparison. The tests either build files in a temporary
 * folder or run a table of inputs with expected results, so a new edge case is often just one more
 * row. The listing tests share a fixture holding a small tree in which some folders have names
 * that match the file patterns.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LoggingCore.h"
#include "NFileHelpers.h"
#include "NString.h"
#include "NUtilVector.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
bool IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> Names(const NUtilVector<NString>& names)
{
	std::vector<std::string> result;
	for (const NString& name : names)
	{
		result.push_back(name.GetText());
	}
	return result;
}

// Builds the expected folder without the helper under test. XDG_DATA_HOME has to be set, since a
// std::string cannot be made from the null that getenv returns otherwise.
std::string PrefPath(const char* app)
{
	return std::string(getenv("XDG_DATA_HOME")) + "/Brightcairn/" + app + "/";
}
} // namespace

TEST(FileHelpers, FileExistsOnlyForReadableFiles)
{
	TempFolder folder;
	WriteBytes(folder.File("present.txt"), "x");
	// On Linux fopen can open a folder for reading, so a check by opening alone would take this
	// one for a file.
	mkdir(folder.File("sub").c_str(), 0777);
	EXPECT_FALSE(FileExists(nullptr));
	EXPECT_FALSE(FileExists(""));
	EXPECT_FALSE(FileExists(folder.File("missing.txt").c_str()));
	EXPECT_FALSE(FileExists(folder.File("sub").c_str()));
	EXPECT_TRUE(FileExists(folder.File("present.txt").c_str()));
	EXPECT_FALSE(FileLocked(folder.File("present.txt").c_str()));
	EXPECT_FALSE(FileLocked(""));
}

TEST(FileHelpers, WholeFileReadEndsInNulAndRewinds)
{
	TempFolder folder;
	// The explicit length keeps the NUL in the middle, which shows that reading goes by byte count
	// and does not stop at a string's end.
	WriteBytes(folder.File("five.bin"), std::string("he\0lo", 5));
	FILE* file = fopen(folder.File("five.bin").c_str(), "rb");
	ASSERT_NE(file, nullptr);
	// Starting at offset 3 shows that the size covers the whole file and that the position ends at
	// 0, not back at 3.
	fseek(file, 3, SEEK_SET);
	EXPECT_EQ(GetFileSize(file), 5);
	EXPECT_EQ(ftell(file), 0);
	char* buffer = nullptr;
	EXPECT_EQ(ReadFileToBuffer(file, buffer), 5);
	fclose(file);
	// The buffer holds one byte more than the 5 that were reported, the closing NUL, and the
	// caller has to free it with delete[].
	EXPECT_EQ(std::string(buffer, 6), std::string("he\0lo\0", 6));
	delete[] buffer;
}

TEST(FileHelpers, ChecksumXorsLittleEndianWordsWithZeroPaddedTail)
{
	struct Case
	{
		std::string bytes;
		uint32_t expected;
	};
	// Five bytes give the words 0x04030201 and 0x00000005, which XOR to 0x04030204, and two equal
	// words cancel to 0. In the last row a sign-extended 0xff would spoil the upper bits.
	const Case cases[] = {
	    {"", 0},
	    {"\x01\x02\x03\x04", 0x04030201},
	    {"\x01\x02\x03\x04\x05", 0x04030201 ^ 0x05},
	    {"\x01\x02\x03\x04\x01\x02\x03\x04", 0},
	    {"\xff\x10", 0x10ff},
	};
	TempFolder folder;
	for (const Case& c : cases)
	{
		WriteBytes(folder.File("sum.bin"), c.bytes);
		uint32_t checksum = 0xDEADBEEF;
		EXPECT_TRUE(GetChecksum(folder.File("sum.bin").c_str(), checksum));
		EXPECT_EQ(checksum, c.expected) << c.bytes.size() << " bytes";
	}
	uint32_t checksum = 0xDEADBEEF;
	// A failed call still sets the result to 0, so neither the filler here nor the 7 below
	// survives.
	EXPECT_FALSE(GetChecksum(folder.File("missing.bin").c_str(), checksum));
	EXPECT_EQ(checksum, 0u);
	checksum = 7;
	EXPECT_FALSE(GetChecksum(nullptr, checksum));
	EXPECT_EQ(checksum, 0u);
}

TEST(FileHelpers, PerUserPathFollowsPublisherAndApplication)
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, "File Helper Tests", "Screenshots/", false);
	EXPECT_EQ(std::string(path), PrefPath("File Helper Tests") + "Screenshots/");
	// With the last argument false the path is only put together; the folder appears on the next
	// call, and asking again for an existing folder is no error.
	EXPECT_FALSE(IsFolder(path));

	GetLocalAppDataPath(path, "File Helper Tests", "Screenshots/", true);
	EXPECT_TRUE(IsFolder(path));
	GetLocalAppDataPath(path, "File Helper Tests", "Screenshots/", true);
	EXPECT_TRUE(IsFolder(path));

	GetLocalAppDataPath(path, "File Helper Tests", "", true);
	EXPECT_EQ(std::string(path), PrefPath("File Helper Tests"));
	GetLocalAppDataPath(path, "File Helper Tests", nullptr, true);
	EXPECT_EQ(std::string(path), PrefPath("File Helper Tests"));
}

using FileHelpersLogging = LoggingCore;

TEST_F(FileHelpersLogging, PerUserPathThatDoesNotFitIsRefusedAndLogged)
{
	std::string prefix = PrefPath("File Helper Tests");
	// The longest path that fits leaves one byte for the NUL, so prefix and name together come to
	// LOCAL_APP_DATA_PATH_SIZE - 1 characters. One more letter leaves no room for the terminator.
	std::string fits(LOCAL_APP_DATA_PATH_SIZE - 1 - prefix.size(), 'a');
	std::string tooLong = fits + "b";
	char path[LOCAL_APP_DATA_PATH_SIZE + 8];
	memset(path, 'x', sizeof(path));
	GetLocalAppDataPath(path, "File Helper Tests", fits.c_str(), false);
	EXPECT_EQ(std::string(path), prefix + fits);

	memset(path, 'x', sizeof(path));
	GetLocalAppDataPath(path, "File Helper Tests", tooLong.c_str(), true);
	EXPECT_STREQ(path, "");
	// The filler right behind the terminator survives, so a refused path becomes an empty string
	// and is not left there cut short.
	EXPECT_EQ(path[1], 'x');
	EXPECT_NE(ReadLog().find("GetLocalAppDataPath: per-user path of 260 bytes is too long"),
	          std::string::npos);
}

class FileListing : public testing::Test
{
protected:
	void SetUp() override
	{
		root = folder.Path() + "/Mods/";
		// Parents come before their children because mkdir makes one level at a time; the empty
		// name makes the root itself.
		for (const char* sub : {"", "sub.vpk", "other", "sub.vpk/deeper.vpk"})
		{
			mkdir((root + sub).c_str(), 0777);
		}
		for (const char* file :
		     {"a.vpk", "b.txt", "sub.vpk/c.vpk", "sub.vpk/d.txt", "other/e.vpk", "sub.vpk/deeper.vpk/f.vpk"})
		{
			WriteBytes(root + file, "x");
		}
	}

	std::vector<std::string> Files(const char* pattern, bool recursive)
	{
		NUtilVector<NString> names;
		ListAllFiles(root.c_str(), pattern, names, recursive);
		return Names(names);
	}

	std::vector<std::string> Folders(const char* pattern, bool recursive)
	{
		NUtilVector<NString> names;
		ListAllFolders(root.c_str(), pattern, names, recursive);
		return Names(names);
	}

	TempFolder folder;
	std::string root;
};

TEST_F(FileListing, FilesAreNamedRelativeToTheRoot)
{
	using List = std::vector<std::string>;
	EXPECT_EQ(Files("*.vpk", false), List({"a.vpk"}));
	// Only subfolders whose own names match are visited.
	EXPECT_EQ(Files("*.vpk", true), List({"a.vpk", "sub.vpk/c.vpk", "sub.vpk/deeper.vpk/f.vpk"}));
	// The comparison is by position, so the listing also has to come out in this order, whatever
	// order the file system returns names in.
	EXPECT_EQ(Files("*", true), List({"a.vpk", "b.txt", "other/e.vpk", "sub.vpk/c.vpk", "sub.vpk/d.txt",
	                                  "sub.vpk/deeper.vpk/f.vpk"}));
	EXPECT_EQ(Files("*.none", true), List());
}

TEST_F(FileListing, FoldersAreListedWithoutFiles)
{
	using List = std::vector<std::string>;
	EXPECT_EQ(Folders("*", false), List({"other", "sub.vpk"}));
	EXPECT_EQ(Folders("*", true), List({"other", "sub.vpk", "sub.vpk/deeper.vpk"}));
	EXPECT_EQ(Folders("*.vpk", true), List({"sub.vpk", "sub.vpk/deeper.vpk"}));
}

TEST_F(FileListing, ListingAppendsToWhatTheListHolds)
{
	NUtilVector<NString> names;
	names.push(NString("kept"));
	// A pattern without matches must leave the earlier entry alone, and the next call adds behind
	// it.
	ListAllFiles(root.c_str(), "*.none", names, false);
	ListAllFiles(root.c_str(), "a.*", names, false);
	EXPECT_EQ(Names(names), std::vector<std::string>({"kept", "a.vpk"}));
}

TEST(FileHelpers, ContainedRelativePaths)
{
	struct Case
	{
		const char* name;
		bool contained;
	};
	// Only a whole path component of two dots is refused, so "..a" and "a..b/c" pass. "a/.." fails
	// although it would resolve to the folder itself: the check does not work out where a path
	// ends up.
	const Case cases[] = {
	    {"a.txt", true},      {"dir/a.txt", true}, {"..a", true},      {"a..b/c", true}, {"./a", true},
	    {nullptr, false},     {"", false},         {"/etc/x", false},  {"..", false},    {"../x", false},
	    {"a/../../x", false}, {"a/..", false},     {"a//../x", false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(IsContainedRelativePath(c.name), c.contained) << (c.name ? c.name : "(null)");
	}
}

// A plain name stays in the folder it is joined to on any system: no separator of either kind, no
// parent reference anywhere in it.
TEST(FileHelpers, PlainFileNames)
{
	struct Case
	{
		const char* name;
		bool plain;
	};
	// Stricter than the check for contained paths: two dots in a row are refused even inside a
	// name, as in "a..b", and a backslash counts as a separator on this system too.
	const Case cases[] = {
	    {"Extra.vpk", true}, {".hidden", true}, {"KRV_Strings.txt", true}, {nullptr, false}, {"", false},
	    {".", false},        {"..", false},     {"a..b", false},           {"dir/a", false},  {"/abs", false},
	    {"a\\b", false},     {"..\\x", false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(IsPlainFileName(c.name), c.plain) << (c.name ? c.name : "(null)");
	}
}

TEST(FileHelpers, VersionsCompareMajorThenSubVersionSigned)
{
	// The first pair is the version at hand and the second the one required: 3.0 meets 2.9, but
	// 1.99 does not meet 2.0.
	EXPECT_TRUE(IsVersion(3, 0, 2, 9));
	EXPECT_TRUE(IsVersion(2, 9, 2, 9));
	EXPECT_FALSE(IsVersion(2, 8, 2, 9));
	EXPECT_FALSE(IsVersion(1, 99, 2, 0));
	EXPECT_TRUE(IsVersion(70000, 0, 69999, 5));
	// Read as unsigned, a sub-version of -1 would beat 1. In the next line the major number 1
	// already beats -1, so the sub-versions 1 and 7 do not matter.
	EXPECT_FALSE(IsVersion(1, -1, 1, 1));
	EXPECT_TRUE(IsVersion(1, 1, -1, 7));
}
