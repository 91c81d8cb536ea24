/*
 * Checks how a stream manager finds, opens, reads, lists and dumps files over an ordered list of
 * sources, where a source is a disk folder or a pack. The fixture lays out the files and builds
 * the pack but registers no source, so a test picks its own sources and their order, and that
 * order decides which copy of a name wins. Lookups take a flag byte: bit 1 admits packs, bit 2
 * admits folders, and bit 4 lets sopen fall back to the name as a plain path. The tests also pin
 * what out-parameters hold after a miss, since callers depend on those values.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "FreshStreamMgr.h"
#include "NCore.h"
#include "NFileHelpers.h"
#include "NStreamMgr.h"
#include "NString.h"
#include "NUtilVector.h"
#include "PackFixtures.h"
#include "TempFolder.h"

using namespace PackFixtures;

// A fresh manager per test over a folder "loose/" and a pack "content.npk" that both hold
// "shared.txt" with different bytes.
class StreamMgr : public FreshStreamMgr
{
protected:
	// A failed pack build is fatal here, so gtest skips the test body instead of running it
	// without a pack.
	void SetUp() override
	{
		FreshStreamMgr::SetUp();
		mgr = NStreamMgr::GetInstance();
		loose = folder.Path() + "/loose/";
		pack = folder.File("content.npk");
		mkdir(loose.c_str(), 0777);
		mkdir((loose + "sub").c_str(), 0777);
		WriteBytes(loose + "shared.txt", "from folder");
		WriteBytes(loose + "only-folder.txt", "loose bytes");
		WriteBytes(loose + "empty.txt", "");
		// This file and the pack's "b.vpk" are empty because the listing tests use just their
		// names.
		WriteBytes(loose + "a.vpk", "");
		// Lies beside "loose/" and not in it, so a lookup that climbs out of the folder would hit
		// a real file.
		WriteBytes(folder.File("secret.txt"), "outside");
		// The pack spells the name "Shared.TXT" while the tests ask for "shared.txt", so a hit in
		// the pack also shows that pack lookups ignore case.
		ASSERT_TRUE(
		    BuildPack(pack, {{"Shared.TXT", "from pack"}, {"only-pack.txt", "packed bytes"}, {"b.vpk", ""}}));
	}

	// Gives the file's text, or "<absent>" when the read fails, so that a missing file differs
	// from an empty one, which gives "". A failed read must leave a null buffer and length -1. On
	// success the buffer belongs to the caller and is freed with delete[].
	std::string Read(const char* name, unsigned char flags)
	{
		char* buffer = nullptr;
		int length = 0;
		if (!mgr->ReadContentsAllocChar(name, buffer, length, flags, true))
		{
			EXPECT_EQ(buffer, nullptr);
			EXPECT_EQ(length, -1);
			return "<absent>";
		}
		std::string text(buffer, length);
		// The length leaves out the terminator, so this index is the extra byte after the
		// contents. It has to be looked at before the buffer is freed.
		EXPECT_EQ(buffer[length], 0);
		delete[] buffer;
		return text;
	}

	// Keeps the manager's order and any repeated names, as the tests compare the whole vector.
	std::vector<std::string> List(const char* pattern)
	{
		NUtilVector<NString> names;
		mgr->ListFiles(names, pattern, false);
		std::vector<std::string> result;
		for (const NString& name : names)
		{
			result.push_back(name.GetText());
		}
		return result;
	}

	// The per-user folder the dump writes into, ending in "/".
	static std::string DumpFolder()
	{
		char dump[LOCAL_APP_DATA_PATH_SIZE];
		NCore* core = NCore::GetInstance();
		GetLocalAppDataPath(dump, core->GetLocalAppDataPathName(), core->GetContentDumpFolderName(), false);
		return dump;
	}

	NStreamMgr* mgr = nullptr;
	TempFolder folder;
	// Ends in "/", because file names are appended directly and because the manager stores folder
	// paths in that form.
	std::string loose;
	std::string pack;
};

TEST_F(StreamMgr, FirstSourceAddedWins)
{
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(pack.c_str());
	EXPECT_EQ(Read("shared.txt", 3), "from folder");
	// FindSource gives the zero-based position in the order of adding: the folder is 0 and the
	// pack 1.
	EXPECT_EQ(mgr->FindSource("shared.txt", 3), 0);
	EXPECT_EQ(mgr->FindSource("only-pack.txt", 3), 1);

	// Emptying the list lets the same two sources be added the other way round, which turns the
	// winner for "shared.txt" around.
	mgr->CloseAllSources();
	EXPECT_EQ(mgr->GetNumSources(), 0);
	mgr->AddSourcePack(pack.c_str());
	mgr->AddSourceFolder(loose.c_str());
	EXPECT_EQ(Read("shared.txt", 3), "from pack");
	EXPECT_EQ(Read("only-folder.txt", 3), "loose bytes");
}

TEST_F(StreamMgr, FlagsCaseAndSourceKindDecideWhatIsFound)
{
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(pack.c_str());
	struct Case
	{
		const char* name;
		unsigned char flags;
		const char* expected;
	};
	// Flag 1 searches packs, 2 folders, 3 both and 0 nothing. The upper-case rows differ because a
	// pack ignores case while a folder follows the disk, which must be case-sensitive for this
	// test. "sub" exists on disk but is a directory, so it does not count as a file.
	const Case cases[] = {
	    {"shared.txt", 1, "from pack"},
	    {"shared.txt", 2, "from folder"},
	    {"only-pack.txt", 2, "<absent>"},
	    {"only-folder.txt", 1, "<absent>"},
	    {"ONLY-PACK.TXT", 3, "packed bytes"},
	    {"ONLY-FOLDER.TXT", 3, "<absent>"},
	    {"missing.txt", 3, "<absent>"},
	    {"empty.txt", 3, ""},
	    {"sub", 3, "<absent>"},
	    {"shared.txt", 0, "<absent>"},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Read(c.name, c.flags), c.expected) << c.name << " flags " << (int)c.flags;
		// Existence must agree with reading. The row for "empty.txt" expects "", not "<absent>",
		// so an empty file has to be reported as existing.
		EXPECT_EQ(mgr->FileExistsS(c.name, c.flags), std::string(c.expected) != "<absent>") << c.name;
	}
}

TEST_F(StreamMgr, FolderLookupsStayInsideTheFolder)
{
	mgr->AddSourceFolder(loose.c_str());
	std::string absolute = folder.File("secret.txt");
	EXPECT_FALSE(mgr->FileExistsS("../secret.txt", 3));
	// Goes down one folder and up two, so it ends beside "loose/" although it starts with a valid
	// subfolder.
	EXPECT_FALSE(mgr->FileExistsS("sub/../../secret.txt", 3));
	EXPECT_FALSE(mgr->FileExistsS(absolute.c_str(), 3));
	EXPECT_EQ(mgr->GetFileSizeS("../secret.txt", 3), -1);
	// A name that does not fit the lookup buffer is simply missing.
	std::string longName(300, 'n');
	EXPECT_FALSE(mgr->FileExistsS(longName.c_str(), 3));
	// The bare-path fallback of binary streams still opens a path as given.
	FILE* handle = nullptr;
	// 7 is 3 plus the fallback bit 4, so the same absolute path that FileExistsS refused above can
	// be opened.
	ASSERT_EQ(mgr->sopen(&handle, absolute.c_str(), 7), 0);
	ASSERT_NE(handle, nullptr);
	fclose(handle);
}

TEST_F(StreamMgr, ReadsAlwaysEndInAnExtraNul)
{
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(pack.c_str());
	// The extra NUL is expected with either value of addNul, so callers may treat the buffer as a
	// C string in both cases.
	for (bool addNul : {false, true})
	{
		void* buffer = nullptr;
		int length = 0;
		ASSERT_TRUE(mgr->ReadContentsAlloc("empty.txt", buffer, length, 3, addNul));
		EXPECT_EQ(length, 0);
		EXPECT_EQ(((char*)buffer)[0], 0);
		delete[](char*) buffer;
		ASSERT_TRUE(mgr->ReadContentsAlloc("only-pack.txt", buffer, length, 3, addNul));
		// "packed bytes" is 12 characters at indexes 0 to 11, so the NUL stands at index 12 and is
		// not counted.
		EXPECT_EQ(length, 12);
		EXPECT_EQ(((char*)buffer)[12], 0);
		delete[](char*) buffer;
	}
	// Starts from a non-null pointer and a length of 5, so the checks below pass only if the
	// failed read overwrites both.
	void* buffer = &buffer;
	int length = 5;
	EXPECT_FALSE(mgr->ReadContentsAlloc("missing", buffer, length, 3, true));
	EXPECT_EQ(buffer, nullptr);
	EXPECT_EQ(length, -1);
}

TEST_F(StreamMgr, HandlesStartAtTheFilesFirstByte)
{
	mgr->AddSourcePack(pack.c_str());
	mgr->AddSourceFolder(loose.c_str());
	for (const char* name : {"only-pack.txt", "only-folder.txt"})
	{
		FILE* handle = nullptr;
		ASSERT_EQ(mgr->sopen(&handle, name, 3), 0) << name;
		ASSERT_NE(handle, nullptr);
		int size = mgr->GetFileSizeS(name, 3);
		// The size has to come from the manager, because other entries and the directory can
		// follow an entry's bytes in the same pack file.
		std::string bytes(size, '\0');
		EXPECT_EQ(fread(bytes.data(), 1, size, handle), (size_t)size);
		fclose(handle);
		EXPECT_EQ(bytes, Read(name, 3));
	}
	// A marker address that is compared but not dereferenced. Without bit 4 a miss returns 2 and
	// leaves the handle alone; with bit 4 it returns 0 and a null handle, so such a caller must
	// test the handle too.
	FILE* untouched = (FILE*)&untouched;
	EXPECT_EQ(mgr->sopen(&untouched, "missing.txt", 3), 2);
	EXPECT_EQ(untouched, (FILE*)&untouched);
	EXPECT_EQ(mgr->sopen(&untouched, "missing.txt", 7), 0);
	EXPECT_EQ(untouched, nullptr);
}

TEST_F(StreamMgr, FileInfoTellsWhereTheBytesLie)
{
	mgr->AddSourcePack(pack.c_str());
	mgr->AddSourceFolder(loose.c_str());
	int size = 0, offset = 0;
	char* packPath = nullptr;
	EXPECT_TRUE(mgr->GetFileInfo("only-pack.txt", size, offset, packPath, 3));
	EXPECT_EQ(size, 12);
	// The 16-byte header and the 9 bytes of "from pack" come before this entry, so it starts at
	// 25.
	EXPECT_EQ(offset, 16 + 9);
	EXPECT_STREQ(packPath, pack.c_str());
	// A folder hit does not touch packPath. A caller that tells packs from folders by this pointer
	// must reset it before the call.
	char* kept = (char*)"kept";
	packPath = kept;
	EXPECT_TRUE(mgr->GetFileInfo("only-folder.txt", size, offset, packPath, 3));
	EXPECT_EQ(size, 11);
	EXPECT_EQ(offset, 0);
	EXPECT_EQ(packPath, kept);
	EXPECT_FALSE(mgr->GetFileInfo("missing", size, offset, packPath, 3));
	EXPECT_EQ(size, -1);
	EXPECT_EQ(offset, -1);
}

TEST_F(StreamMgr, ListingRunsInSourceOrderKeepingDuplicates)
{
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(pack.c_str());
	// Adding the same folder again makes a third source, so its "a.vpk" is listed a second time.
	mgr->AddSourceFolder(loose.c_str());
	EXPECT_EQ(List("*.vpk"), std::vector<std::string>({"a.vpk", "b.vpk", "a.vpk"}));
}

TEST_F(StreamMgr, SourcesAreRemovedOnlyByTheirStoredPath)
{
	std::string withoutSlash = folder.Path() + "/loose";
	mgr->AddSourceFolder(withoutSlash.c_str());
	mgr->AddSourceFolder("");
	mgr->AddSourcePack(pack.c_str());
	mgr->AddSourcePack(folder.File("missing.npk").c_str());
	mgr->AddSourcePack("");
	mgr->AddSourcePack(nullptr);
	// The three are the loose folder, the empty folder path and the pack. A pack path that is
	// missing, empty or null adds nothing.
	ASSERT_EQ(mgr->GetNumSources(), 3);
	EXPECT_EQ(Read("shared.txt", 2), "from folder");

	// The stored path gained a "/" when it was added, so this spelling no longer matches and
	// nothing is removed.
	mgr->RemoveSourceFolder(withoutSlash.c_str());
	EXPECT_EQ(mgr->GetNumSources(), 3);
	mgr->RemoveSourceFolder(loose.c_str());
	EXPECT_EQ(mgr->GetNumSources(), 2);
	// Differs from the stored path in case alone; removal compares exactly, unlike name lookups
	// inside a pack.
	mgr->RemoveSourcePack((folder.Path() + "/CONTENT.npk").c_str());
	EXPECT_EQ(mgr->GetNumSources(), 2);
	mgr->RemoveSourcePack(pack.c_str());
	EXPECT_EQ(mgr->GetNumSources(), 1);
	mgr->RemoveSourceFolder("");
	EXPECT_EQ(mgr->GetNumSources(), 0);
}

// The empty folder path stands for the working folder: names are opened as given.
TEST_F(StreamMgr, EmptyFolderPathIsTheWorkingFolder)
{
	char saved[4096];
	ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
	ASSERT_EQ(chdir(loose.c_str()), 0);
	mgr->AddSourceFolder("");
	// The working folder belongs to the whole process, so results are collected first and compared
	// after it has been restored.
	std::string read = Read("only-folder.txt", 2);
	std::string missing = Read("only-pack.txt", 2);
	std::vector<std::string> listed = List("*.vpk");
	int size = mgr->GetFileSizeS("shared.txt", 2);
	EXPECT_EQ(chdir(saved), 0);
	EXPECT_EQ(read, "loose bytes");
	EXPECT_EQ(missing, "<absent>");
	EXPECT_EQ(listed, std::vector<std::string>({"a.vpk"}));
	EXPECT_EQ(size, 11);
}

TEST_F(StreamMgr, FolderOfAFileBecomesTheSourceThatFindsItByName)
{
	const std::string nested = loose + "sub/nested.txt";
	WriteBytes(nested, "nested bytes");
	const char* name = mgr->AddFolderOfFile(nested.c_str());
	EXPECT_STREQ(name, "nested.txt");
	EXPECT_EQ(Read(name, 2), "nested bytes");
	// The added source is "sub/", and "shared.txt" lies one level above it.
	EXPECT_EQ(Read("shared.txt", 2), "<absent>");
	mgr->RemoveSourceFolder((loose + "sub/").c_str());
	EXPECT_EQ(mgr->GetNumSources(), 0);

	char saved[4096];
	ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
	ASSERT_EQ(chdir(loose.c_str()), 0);
	// A bare name has no folder part, so the working folder becomes the source and the read must
	// happen before changing back.
	const char* bare = mgr->AddFolderOfFile("only-folder.txt");
	std::string read = Read(bare, 2);
	EXPECT_EQ(chdir(saved), 0);
	EXPECT_STREQ(bare, "only-folder.txt");
	EXPECT_EQ(read, "loose bytes");
	EXPECT_EQ(mgr->AddFolderOfFile(nullptr), nullptr);
}

TEST_F(StreamMgr, MalformedPackIsNotAdded)
{
	std::string bad = folder.File("bad.vpk");
	// The directory offset 19 is the 16-byte header plus "abc", and 256 is one entry, so the
	// header agrees with the file. Only the entry is bad: 5000 bytes from offset 16 run past the
	// file's 275 bytes.
	WriteBytes(bad, Header(19, 256) + "abc" + DirEntry("a", 16, 5000));
	mgr->AddSourcePack(bad.c_str());
	EXPECT_EQ(mgr->GetNumSources(), 0);
	EXPECT_FALSE(mgr->FileExistsS("a", 3));
}

TEST_F(StreamMgr, DumpWritesPacksNotFolders)
{
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(pack.c_str());
	mgr->DumpAllContent();
	const std::string dump = DumpFolder();
	EXPECT_EQ(ReadBytes(dump + "only-pack.txt"), "packed bytes");
	EXPECT_FALSE(FileExists((dump + "only-folder.txt").c_str()));
}

// A name several packs hold, or one pack holds twice, is dumped as reads find it: from the first
// pack, its first entry; a name a folder before the packs holds is not dumped from any pack.
TEST_F(StreamMgr, DumpWritesTheCopyReadsFind)
{
	const std::string later = folder.File("later.vpk");
	// "KRV.vdd" and "krv.VDD" are one name to a pack lookup, so three entries in two packs compete
	// for it.
	ASSERT_TRUE(BuildPack(later, {{"KRV.vdd", "later pack"}, {"only-later.txt", "later bytes"}}));
	const std::string first = folder.File("first.npk");
	ASSERT_TRUE(BuildPack(first, {{"krv.VDD", "first pack"}, {"KRV.vdd", "first pack, again"}}));
	mgr->AddSourceFolder(loose.c_str());
	mgr->AddSourcePack(first.c_str());
	mgr->AddSourcePack(pack.c_str());
	mgr->AddSourcePack(later.c_str());
	mgr->DumpAllContent();
	const std::string dump = DumpFolder();
	const std::vector<std::string> dumped = FolderNames(dump);
	// Compared as sets, since the order of a disk listing is not fixed. "Shared.TXT" is dumped
	// although the folder holds "shared.txt", because folder lookups are exact about case.
	EXPECT_EQ(std::set<std::string>(dumped.begin(), dumped.end()),
	          (std::set<std::string>{"krv.VDD", "Shared.TXT", "only-pack.txt", "b.vpk", "only-later.txt"}));
	EXPECT_EQ(ReadBytes(dump + "krv.VDD"), "first pack");
	EXPECT_EQ(ReadBytes(dump + "only-later.txt"), "later bytes");
}
