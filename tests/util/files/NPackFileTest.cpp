/*
 * Tests the pack format through NPackFile: a header, the entries' data back to back, then a
 * directory of 256-byte records holding name, offset and size. Expected bytes are assembled by
 * hand with Header, DirEntry and U32, so the layout on disk is checked apart from the reader.
 * Packs are opened for reading, writing or editing, and changes reach the file only at Close or
 * SaveAs. Other tests feed in damaged packs and hostile entry names, which have to be refused or
 * kept within the file and the output folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LoggingCore.h"
#include "NCore.h"
#include "NFileHelpers.h"
#include "NPackFile.h"
#include "NString.h"
#include "NUtilVector.h"
#include "PackFixtures.h"
#include "TempFolder.h"

using namespace PackFixtures;

namespace
{
// Returns a marker for a missing entry so that it differs from an empty one. GetEntry allocates
// the data with one NUL behind the reported length, which is checked here, and the caller frees
// it.
std::string EntryText(NPackFile& pack, const char* name)
{
	void* data = nullptr;
	int length = -1;
	if (!pack.GetEntry(name, data, length))
	{
		return "<absent>";
	}
	std::string text((char*)data, length);
	EXPECT_EQ(((char*)data)[length], 0) << name;
	delete[](char*) data;
	return text;
}

std::vector<std::string> Listed(NPackFile& pack, const char* pattern)
{
	NUtilVector<NString> names;
	pack.ListFiles(names, pattern);
	std::vector<std::string> result;
	for (const NString& name : names)
	{
		result.push_back(name.GetText());
	}
	return result;
}
} // namespace

// Each test gets its own temporary folder, so the same pack name can be used in all of them.
class PackFile : public testing::Test
{
protected:
	std::string Path(const char* name) const { return folder.File(name); }

	TempFolder folder;
};

TEST_F(PackFile, WriterLaysOutHeaderEntriesAndDirectory)
{
	ASSERT_TRUE(
	    BuildPack(Path("p.npk"), {{"ten.bin", std::string(10, 'a')}, {"twenty.bin", std::string(20, 'b')}}));
	std::string bytes = ReadBytes(Path("p.npk"));
	// The data ends at 16 + 10 + 20 = 46, where the directory starts, and two records of 256 bytes
	// bring the file to 558. The second record is therefore at 302 and its data at 16 + 10 = 26.
	ASSERT_EQ(bytes.size(), 558u);
	EXPECT_EQ(bytes.substr(0, 16), Header(46, 512));
	EXPECT_EQ(bytes.substr(16, 30), std::string(10, 'a') + std::string(20, 'b'));
	EXPECT_EQ(bytes.substr(46, 256), DirEntry("ten.bin", 16, 10));
	EXPECT_EQ(bytes.substr(302, 256), DirEntry("twenty.bin", 26, 20));
}

TEST_F(PackFile, ReaderFindsEntriesIgnoringCaseFirstOneWinning)
{
	// Both spellings are stored as entries of their own; look-ups ignore case, so the second one
	// stays hidden behind the first.
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"Data.txt", "first"}, {"DATA.TXT", "second"}, {"empty", ""}}));
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(EntryText(pack, "data.txt"), "first");
	EXPECT_EQ(EntryText(pack, "DATA.TXT"), "first");
	EXPECT_EQ(EntryText(pack, "empty"), "");
	EXPECT_EQ(EntryText(pack, "missing"), "<absent>");
	EXPECT_EQ(pack.GetFileSizeP("data.TXT"), 5);
	EXPECT_EQ(pack.GetFileSizeP("missing"), -1);
	EXPECT_TRUE(pack.FileExistsP("EMPTY"));

	int size = 0, offset = 0;
	char* packPath = nullptr;
	EXPECT_TRUE(pack.GetFileInfo("data.txt", size, offset, packPath));
	EXPECT_EQ(size, 5);
	EXPECT_EQ(offset, 16);
	// The path comes from the pack and is not freed here, unlike the data that GetEntry hands out.
	EXPECT_STREQ(packPath, Path("p.npk").c_str());
	// A pack that is already open refuses another open and keeps its contents, as the successful
	// Close below shows.
	EXPECT_FALSE(pack.OpenForRead(Path("p.npk").c_str()));

	EXPECT_TRUE(pack.Close());
	EXPECT_FALSE(pack.FileExistsP("empty"));
	EXPECT_EQ(EntryText(pack, "data.txt"), "<absent>");
	// A failed look-up overwrites the results of the earlier success, so a caller that ignores the
	// return value gets -1 and null, not old data.
	EXPECT_FALSE(pack.GetFileInfo("data.txt", size, offset, packPath));
	EXPECT_EQ(size, -1);
	EXPECT_EQ(packPath, nullptr);
	EXPECT_FALSE(pack.Close());
}

TEST_F(PackFile, OwnHandleStartsAtTheEntry)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a", "0123456789"}, {"b", "abc"}}));
	NPackFile pack;
	FILE* handle = nullptr;
	// Before the pack is open the result is the same 2 as for a missing name.
	EXPECT_EQ(pack.popen(&handle, "b"), 2);
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(pack.popen(&handle, "missing"), 2);
	EXPECT_EQ(handle, nullptr);
	// The data of "b" begins at 16 + 10 = 26, and the handle is already placed there, so the read
	// needs no seek. The caller owns the handle and closes it.
	ASSERT_EQ(pack.popen(&handle, "B"), 0);
	ASSERT_NE(handle, nullptr);
	char read[3];
	EXPECT_EQ(fread(read, 1, 3, handle), 3u);
	EXPECT_EQ(std::string(read, 3), "abc");
	fclose(handle);
	pack.Close();
}

TEST_F(PackFile, ListingBySuffixIgnoresCase)
{
	// "pk" is shorter than the suffix ".vpk" and must not match, while ".vpk" is exactly the
	// suffix and does.
	ASSERT_TRUE(
	    BuildPack(Path("p.npk"), {{"Pack.VPK", "1"}, {"pk", "2"}, {"notes.txt", "3"}, {".vpk", "4"}}));
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	using List = std::vector<std::string>;
	EXPECT_EQ(Listed(pack, "*.vpk"), List({"Pack.VPK", ".vpk"}));
	EXPECT_EQ(Listed(pack, "*TXT"), List({"notes.txt"}));
	EXPECT_EQ(Listed(pack, "*"), List({"Pack.VPK", "pk", "notes.txt", ".vpk"}));
	// Only the text after the star filters. Here that text is empty, so every entry is listed and
	// "notes" has no effect.
	EXPECT_EQ(Listed(pack, "notes*"), List({"Pack.VPK", "pk", "notes.txt", ".vpk"}));
	pack.Close();
}

TEST_F(PackFile, IndexOperationsIterateTheDirectory)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"one", "1"}, {"two", "22"}, {"three", "333"}}));
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(pack.Find("TWO"), 1);
	EXPECT_EQ(pack.Find("four"), -1);
	std::vector<std::string> seen;
	int index = 0;
	// The calls return the next index and 0 after the last entry. As 0 is also the first index,
	// the loop has to test it at the end.
	do
	{
		char* name = nullptr;
		int length = -1;
		void* data = nullptr;
		int dataLength = -1;
		int next = pack.GetEntryDetails(index, name, length);
		EXPECT_EQ(pack.GetEntry(index, data, dataLength), next);
		EXPECT_EQ(dataLength, length);
		seen.push_back(std::string(name) + "=" + std::string((char*)data, dataLength));
		// Name and data are separate allocations made for each call, and both are the caller's to
		// free.
		delete[] name;
		delete[](char*) data;
		index = next;
	} while (index != 0);
	EXPECT_EQ(seen, std::vector<std::string>({"one=1", "two=22", "three=333"}));

	char* name = (char*)"untouched";
	int length = 5;
	// A return of 0 also means that the last entry was reached, so a bad index is recognised by
	// the null pointer and the length of -1. The outputs start with other values to show that the
	// call clears them.
	EXPECT_EQ(pack.GetEntryDetails(3, name, length), 0);
	EXPECT_EQ(name, nullptr);
	EXPECT_EQ(length, -1);
	void* data = &length;
	EXPECT_EQ(pack.GetEntry(-1, data, length), 0);
	EXPECT_EQ(data, nullptr);
	pack.Close();
}

TEST_F(PackFile, DeletedEntryIsCompactedAway)
{
	ASSERT_TRUE(
	    BuildPack(Path("p.npk"), {{"a", std::string(7, 'a')}, {"b", std::string(5, 'b')}, {"c", "ccc"}}));
	size_t before = ReadBytes(Path("p.npk")).size();
	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("p.npk").c_str()));
	EXPECT_TRUE(edit.DeleteEntry("A"));
	// The first delete has already taken the entry out of the look-up, before Close writes
	// anything.
	EXPECT_FALSE(edit.DeleteEntry("a"));
	ASSERT_TRUE(edit.Close());

	std::string bytes = ReadBytes(Path("p.npk"));
	// The file loses the 7 data bytes and one directory record. "b" moves from 23 to 16 and "c"
	// from 28 to 21, so the data ends and the directory begins at 24.
	EXPECT_EQ(bytes.size(), before - 7 - 256);
	EXPECT_EQ(bytes.substr(0, 16), Header(24, 512));
	EXPECT_EQ(bytes.substr(24, 256), DirEntry("b", 16, 5));
	EXPECT_EQ(bytes.substr(280, 256), DirEntry("c", 21, 3));
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(EntryText(pack, "b"), "bbbbb");
	EXPECT_EQ(EntryText(pack, "c"), "ccc");
	EXPECT_EQ(EntryText(pack, "a"), "<absent>");
	pack.Close();
}

TEST_F(PackFile, CompactionKeepsEveryEntryWhateverIsDeleted)
{
	// Deleting any subset of five entries leaves the others readable and packed from byte 16 on.
	for (int mask = 0; mask < 32; ++mask)
	{
		Entries all;
		for (int i = 0; i < 5; ++i)
		{
			// The sizes 3, 7, 11, 15 and 19 all differ, so an entry moved with the wrong length or
			// offset shows up in its text.
			all.push_back({"e" + std::to_string(i), std::string(3 + i * 4, (char)('a' + i))});
		}
		ASSERT_TRUE(BuildPack(Path("p.npk"), all));
		NPackFile edit;
		ASSERT_TRUE(edit.OpenForEdit(Path("p.npk").c_str()));
		uint32_t kept = 0;
		for (int i = 0; i < 5; ++i)
		{
			if (mask & (1 << i))
			{
				EXPECT_TRUE(edit.DeleteEntry(all[i].first.c_str()));
			}
			else
			{
				kept += (uint32_t)all[i].second.size();
			}
		}
		// Adding after the deletes checks that new data does not overlap entries that still have
		// to move down.
		ASSERT_TRUE(edit.AddEntryFromData("late", "zz", 2));
		ASSERT_TRUE(edit.Close());
		std::string bytes = ReadBytes(Path("p.npk"));
		// Offset 8 of the header holds the start of the directory. With mask 5, entries 0 and 2
		// go, 7 + 15 + 19 = 41 bytes stay, and the directory starts at 16 + 41 + 2 = 59.
		EXPECT_EQ(U32At(bytes, 8), 16 + kept + 2) << mask;
		NPackFile pack;
		ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
		for (int i = 0; i < 5; ++i)
		{
			std::string expected = (mask & (1 << i)) ? "<absent>" : all[i].second;
			EXPECT_EQ(EntryText(pack, all[i].first.c_str()), expected) << mask;
		}
		EXPECT_EQ(EntryText(pack, "late"), "zz");
		pack.Close();
	}
}

TEST_F(PackFile, EditingAddsToWhatThePackHolds)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"old", "kept"}}));
	WriteBytes(Path("disk.txt"), "from disk");
	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("p.npk").c_str()));
	EXPECT_TRUE(edit.AddEntryFromFile(Path("disk.txt").c_str(), "new.txt"));
	// A source that cannot be read adds no entry, which the count of 2 below confirms.
	EXPECT_FALSE(edit.AddEntryFromFile(Path("missing.txt").c_str(), "missing.txt"));
	// New entries can be read back from a pack under edit before it is closed.
	EXPECT_EQ(EntryText(edit, "new.txt"), "from disk");
	ASSERT_TRUE(edit.Close());
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(pack.GetNumEntries(), 2);
	EXPECT_EQ(EntryText(pack, "old"), "kept");
	EXPECT_EQ(EntryText(pack, "NEW.txt"), "from disk");
	pack.Close();
}

TEST_F(PackFile, OldHeaderFormIsReadAndRewrittenInTheCurrentForm)
{
	// "npk." form: directory offset and size right after the magic, data from byte 12.
	std::string old = std::string("npk.") + U32(12 + 9) + U32(512) + "alphabeta" + DirEntry("a", 12, 5) +
	                  DirEntry("b", 17, 4);
	WriteBytes(Path("old.npk"), old);
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("old.npk").c_str()));
	// The old header has no version field and is reported as version 0; after the rewrite the same
	// pack reports 2.
	EXPECT_EQ(pack.GetMajorVersion(), 0);
	EXPECT_EQ(EntryText(pack, "a"), "alpha");
	EXPECT_EQ(EntryText(pack, "b"), "beta");
	pack.Close();

	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("old.npk").c_str()));
	ASSERT_TRUE(edit.AddEntryFromData("c", "gamma", 5));
	ASSERT_TRUE(edit.Close());
	std::string bytes = ReadBytes(Path("old.npk"));
	// The longer header moves the data from byte 12 to 16, and 9 old bytes plus 5 new ones put the
	// directory at 30. Three records make its size 768.
	EXPECT_EQ(bytes.substr(0, 16), Header(30, 768));
	ASSERT_TRUE(pack.OpenForRead(Path("old.npk").c_str()));
	EXPECT_EQ(pack.GetMajorVersion(), 2);
	EXPECT_EQ(EntryText(pack, "a"), "alpha");
	EXPECT_EQ(EntryText(pack, "b"), "beta");
	EXPECT_EQ(EntryText(pack, "c"), "gamma");
	pack.Close();
}

TEST_F(PackFile, DirectorySizeCountsWholeEntriesOnly)
{
	struct Case
	{
		uint32_t directorySize;
		int entries;
	};
	// A size of 300 holds one whole record and 44 spare bytes, which are ignored; 255 holds none,
	// yet the pack still opens. Both records are in the file each time, so only the header's size
	// decides the count.
	for (Case c : {Case{300, 1}, Case{0, 0}, Case{255, 0}, Case{512, 2}})
	{
		std::string bytes = Header(19, c.directorySize) + "abc" + DirEntry("a", 16, 3) + DirEntry("b", 16, 1);
		WriteBytes(Path("p.npk"), bytes);
		NPackFile pack;
		ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str())) << c.directorySize;
		EXPECT_EQ(pack.GetNumEntries(), c.entries) << c.directorySize;
		pack.Close();
	}
}

using PackFileLogging = LoggingCore;

TEST_F(PackFileLogging, MalformedPacksAreRefusedWithALogLine)
{
	struct Case
	{
		const char* what;
		std::string bytes;
	};
	const std::string abc = "abc";
	// Most rows break one field of a small pack whose directory starts at 16 + 3 = 19. With one
	// record that file is 275 bytes long, so an entry of 260 bytes at 16 ends at 276, one byte too
	// far. 0xFFFFFFF0 + 0x20 wraps to 16 in 32 bits and would look valid, so the end has to be
	// worked out in a wider type or by subtraction.
	const Case cases[] = {
	    {"empty file", ""},
	    {"cut in the old header", "npk.\x10\0\0"},
	    {"cut in the current header", std::string(".npk\x02\0\0\0\x10\0\0\0", 12)},
	    {"directory past the end", Header(4000, 256) + abc + DirEntry("a", 16, 3)},
	    {"directory longer than the file", Header(19, 512) + abc + DirEntry("a", 16, 3)},
	    {"entry past the end", Header(19, 256) + abc + DirEntry("a", 16, 260)},
	    {"entry size near 4 GiB", Header(19, 256) + abc + DirEntry("a", 16, 0xFFFFFFFF)},
	    {"entry end wrapping 32 bits", Header(19, 256) + abc + DirEntry("a", 0xFFFFFFF0, 0x20)},
	    {"entry inside the header", Header(19, 256) + abc + DirEntry("a", 4, 4)},
	    {"name without NUL", Header(19, 256) + abc + std::string(248, 'n') + U32(16) + U32(3)},
	    {"second entry bad", Header(19, 512) + abc + DirEntry("a", 16, 3) + DirEntry("b", 18, 600)},
	};
	TempFolder folder;
	std::string path = folder.File("bad.npk");
	for (const Case& c : cases)
	{
		WriteBytes(path, c.bytes);
		NPackFile pack;
		EXPECT_FALSE(pack.OpenForRead(path.c_str())) << c.what;
		EXPECT_FALSE(pack.IsOpen()) << c.what;
		EXPECT_FALSE(pack.FileExistsP("a")) << c.what;
		NPackFile edit;
		// Opening for edit applies the same checks, and a refused pack keeps its bytes on disk.
		EXPECT_FALSE(edit.OpenForEdit(path.c_str())) << c.what;
		EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
	}
	std::string log = ReadLog();
	EXPECT_NE(log.find("NPackFile: refused \"" + path + "\": an entry name lacks its NUL"),
	          std::string::npos);
	EXPECT_NE(log.find("NPackFile: refused \"" + path + "\": directory does not fit the file"),
	          std::string::npos);
}

TEST_F(PackFile, CutOrScrambledPacksAreRefusedOrReadWithinTheirFile)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a", "alpha"}, {"sub/b", "beta"}, {"c", ""}}));
	const std::string good = ReadBytes(Path("p.npk"));
	std::string out = folder.File("out");
	mkdir(out.c_str(), 0777);
	// Opens one damaged pack and, if it is accepted, reads and extracts everything in it. No entry
	// may claim more bytes than the file has; whether the pack opened is returned.
	auto exercise = [&](const std::string& bytes)
	{
		WriteBytes(Path("bad.npk"), bytes);
		NPackFile pack;
		if (!pack.OpenForRead(Path("bad.npk").c_str()))
		{
			return false;
		}
		for (int index = 0; index < pack.GetNumEntries(); ++index)
		{
			void* data = nullptr;
			int length = -1;
			pack.GetEntry(index, data, length);
			EXPECT_LE(length, (int)bytes.size());
			delete[](char*) data;
		}
		pack.ExtractAllTo(out.c_str());
		pack.Close();
		return true;
	};
	// The directory is the last part of the file, so a cut at any point takes at least one byte
	// from it and the pack has to be refused.
	for (size_t cut = 0; cut < good.size(); ++cut)
	{
		EXPECT_FALSE(exercise(good.substr(0, cut))) << cut;
	}
	// The fixed seed repeats the same damage on every run with the same C library, so a failing
	// round can be reproduced.
	srand(1234);
	for (int round = 0; round < 300; ++round)
	{
		std::string bytes = good;
		for (int flips = 1 + rand() % 4; flips > 0; --flips)
		{
			// Half of the changes hit the 16-byte header and the rest the directory, which starts
			// at 16 + 9 = 25. The entry data is left alone because changing it cannot make a pack
			// malformed.
			size_t at = rand() % 2 ? rand() % 16 : 16 + 9 + rand() % (bytes.size() - 25);
			bytes[at] = (char)(rand() % 256);
		}
		// The result is ignored: a changed byte may leave a readable pack, and both outcomes are
		// allowed.
		exercise(bytes);
	}
	// Whatever names the scrambled directories held, nothing was written beside the output folder.
	NUtilVector<NString> beside;
	ListAllFiles((folder.Path() + "/").c_str(), "*", beside, false);
	ListAllFolders((folder.Path() + "/").c_str(), "*", beside, false);
	// The three are p.npk, bad.npk and the folder "out".
	EXPECT_EQ(beside.count, 3u);
}

TEST_F(PackFile, WritingNeverTouchesThePackUntilClose)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a", "original"}}));
	const std::string original = ReadBytes(Path("p.npk"));

	// This pack stays open for writing while another one edits the same path, so the old file has
	// to remain readable until one of them is closed.
	NPackFile rewrite;
	ASSERT_TRUE(rewrite.OpenForWrite(Path("p.npk").c_str()));
	ASSERT_TRUE(rewrite.AddEntryFromData("b", "new", 3));
	EXPECT_EQ(ReadBytes(Path("p.npk")), original);

	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("p.npk").c_str()));
	ASSERT_TRUE(edit.DeleteEntry("a"));
	ASSERT_TRUE(edit.AddEntryFromData("c", "other", 5));
	edit.OptimizeContents();
	EXPECT_EQ(ReadBytes(Path("p.npk")), original);
	// A write that cannot reach its file fails and leaves the pack as it was.
	EXPECT_FALSE(edit.SaveAs(Path("no such folder/p.npk").c_str()));
	EXPECT_FALSE(edit.IsOpen());
	EXPECT_EQ(ReadBytes(Path("p.npk")), original);

	// Opening for write starts an empty pack, so this Close replaces the file and "a" disappears
	// with it.
	ASSERT_TRUE(rewrite.Close());
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_EQ(EntryText(pack, "a"), "<absent>");
	EXPECT_EQ(EntryText(pack, "b"), "new");
	pack.Close();
}

TEST_F(PackFile, SaveAsWritesTheEditedPackElsewhere)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a", "one"}}));
	const std::string original = ReadBytes(Path("p.npk"));
	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("p.npk").c_str()));
	ASSERT_TRUE(edit.AddEntryFromData("b", "two", 3));
	ASSERT_TRUE(edit.SaveAs(Path("copy.npk").c_str()));
	// After a successful save the object goes by the new path, while the pack it was opened from
	// keeps its bytes.
	EXPECT_STREQ(edit.GetPath(), Path("copy.npk").c_str());
	EXPECT_EQ(ReadBytes(Path("p.npk")), original);
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("copy.npk").c_str()));
	EXPECT_EQ(EntryText(pack, "a"), "one");
	EXPECT_EQ(EntryText(pack, "b"), "two");
	pack.Close();
}

TEST_F(PackFile, WritingNeedsAWritablePackAndAFittingName)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a", "1"}}));
	NPackFile pack;
	EXPECT_FALSE(pack.AddEntryFromData("x", "1", 1));
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	EXPECT_FALSE(pack.AddEntryFromData("x", "1", 1));
	EXPECT_FALSE(pack.DeleteEntry("a"));
	// The refused open must not change the path of the pack that is already open.
	EXPECT_FALSE(pack.OpenForWrite(Path("q.npk").c_str()));
	EXPECT_STREQ(pack.GetPath(), Path("p.npk").c_str());
	pack.Close();

	NPackFile writer;
	ASSERT_TRUE(writer.OpenForWrite(Path("q.npk").c_str()));
	// A record has 248 bytes for the name including its NUL, so 247 characters fit and 248 do not.
	// A refused name adds no entry, as the count of 1 below shows.
	EXPECT_FALSE(writer.AddEntryFromData(std::string(248, 'n').c_str(), "1", 1));
	EXPECT_FALSE(writer.AddEntryFromData(nullptr, "1", 1));
	EXPECT_TRUE(writer.AddEntryFromData(std::string(247, 'n').c_str(), "1", 1));
	// While the pack is being written its entries are not in the file at its path yet.
	FILE* handle = nullptr;
	EXPECT_EQ(writer.popen(&handle, std::string(247, 'n').c_str()), 2);
	ASSERT_TRUE(writer.Close());
	NPackFile reader;
	ASSERT_TRUE(reader.OpenForRead(Path("q.npk").c_str()));
	EXPECT_EQ(reader.GetNumEntries(), 1);
	EXPECT_EQ(reader.GetFileSizeP(std::string(247, 'N').c_str()), 1);
	reader.Close();
}

TEST_F(PackFile, ExtractionKeepsEveryNameInsideTheFolder)
{
	// Joined to the folder "out", the third and fourth names would land beside it, and the fifth
	// would ignore it altogether.
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"a.txt", "A"},
	                                      {"sub/deep/b.txt", "B"},
	                                      {"../escape.txt", "E"},
	                                      {"sub/../../escape2.txt", "E"},
	                                      {"/tmp/halcyra-absolute.txt", "E"},
	                                      {"empty.txt", ""}}));
	std::string out = folder.File("out");
	mkdir(out.c_str(), 0777);
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	// The result counts the files written: the plain name, the nested one, whose folders are made
	// on the way, and the empty one. A refused name is skipped and does not stop those after it.
	EXPECT_EQ(pack.ExtractAllTo(out.c_str()), 3);
	pack.Close();
	EXPECT_EQ(ReadBytes(out + "/a.txt"), "A");
	EXPECT_EQ(ReadBytes(out + "/sub/deep/b.txt"), "B");
	EXPECT_TRUE(FileExists((out + "/empty.txt").c_str()));
	EXPECT_FALSE(FileExists(folder.File("escape.txt").c_str()));
	EXPECT_FALSE(FileExists(folder.File("escape2.txt").c_str()));
	EXPECT_FALSE(FileExists("/tmp/halcyra-absolute.txt"));
}

TEST_F(PackFile, DumpGoesIntoThePerUserContentDumpFolder)
{
	ASSERT_TRUE(BuildPack(Path("p.npk"), {{"dumped.txt", "D"}, {"../beside.txt", "E"}}));
	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("p.npk").c_str()));
	pack.DumpAllContent();
	pack.Close();
	char dump[LOCAL_APP_DATA_PATH_SIZE];
	NCore* core = NCore::GetInstance();
	// The expected path is built without creating the folder, so the dump itself has to make it.
	GetLocalAppDataPath(dump, core->GetLocalAppDataPathName(), core->GetContentDumpFolderName(), false);
	EXPECT_EQ(ReadBytes(std::string(dump) + "dumped.txt"), "D");
	char appFolder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(appFolder, core->GetLocalAppDataPathName(), "", false);
	// If the parent reference were followed, the second entry would end up in the application's
	// own folder, one level above the dump.
	EXPECT_FALSE(FileExists((std::string(appFolder) + "beside.txt").c_str()));
}

// Thousands of names, with spellings of one name in several letter cases spread through the
// directory: every look-up finds the first of them, while the writer's storage grows, after reading
// and after a delete moves the later entries down.
TEST_F(PackFile, ManyEntriesWithCaseFoldedDuplicatesFindTheirFirstEntry)
{
	const int count = 3000;
	auto name = [](int i) { return "Folder" + std::to_string(i % 7) + "/Entry_" + std::to_string(i) + ".ndd"; };
	auto upper = [](std::string text)
	{
		// toupper is undefined for negative values, which a plain char can hold, hence the cast.
		for (char& c : text)
			c = (char)toupper((unsigned char)c);
		return text;
	};
	Entries entries;
	for (int i = 0; i < count; ++i)
	{
		// The text tells the copies apart: "first 50" belongs to the original name and "later 50"
		// to its capitals, added after entry 100. Since i / 2 is at most i, a copy comes after its
		// original.
		entries.push_back({name(i), "first " + std::to_string(i)});
		// Every hundredth name comes again in capitals further on.
		if (i % 100 == 0)
			entries.push_back({upper(name(i / 2)), "later " + std::to_string(i / 2)});
	}
	NPackFile writer;
	ASSERT_TRUE(writer.OpenForWrite(Path("many.npk").c_str()));
	for (size_t i = 0; i < entries.size(); ++i)
	{
		ASSERT_TRUE(writer.AddEntryFromData(entries[i].first.c_str(), entries[i].second.data(),
		                                    (int)entries[i].second.size()));
		// Position i / 2 has already been written, so each step looks back at an older entry while
		// the storage grows. When that entry is itself a capital copy, both spellings still have
		// to give the same index.
		const std::string& earlier = entries[i / 2].first;
		EXPECT_EQ(writer.Find(upper(earlier).c_str()), writer.Find(earlier.c_str())) << earlier;
	}
	ASSERT_TRUE(writer.Close());

	NPackFile pack;
	ASSERT_TRUE(pack.OpenForRead(Path("many.npk").c_str()));
	for (int i = 0; i < count; ++i)
	{
		EXPECT_EQ(EntryText(pack, upper(name(i)).c_str()), "first " + std::to_string(i)) << i;
	}
	// A name that lacks only its last letter must not match, so the whole name is compared.
	EXPECT_EQ(EntryText(pack, "Folder0/Entry_0.nd"), "<absent>");
	pack.Close();

	NPackFile edit;
	ASSERT_TRUE(edit.OpenForEdit(Path("many.npk").c_str()));
	ASSERT_TRUE(edit.DeleteEntry("folder0/entry_0.NDD"));
	// With the first spelling gone its capital copy becomes the first match, so the look-up has to
	// move on to it instead of reporting nothing. The last name checks that the shifted indexes
	// still lead to the right data.
	EXPECT_EQ(EntryText(edit, name(0).c_str()), "later 0");
	EXPECT_EQ(EntryText(edit, name(count - 1).c_str()), "first " + std::to_string(count - 1));
	edit.Close();
}
