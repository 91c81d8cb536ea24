/*
 * Tests the save store in memory, its binary file format, and its behaviour when reading or
 * writing goes wrong. The fixture works on the real per-user save path and empties that folder
 * around each test, so folder listings can be compared exactly. Expected bytes are either spelled
 * out or assembled with the helpers from SaveBytes.h, and then go through LoadFromDisk. A refused
 * file is moved to a ".bad" name and leaves the store empty, while a failed or killed save must
 * leave the previous file readable.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "DefinitionXml.h"
#include "InterruptedSave.h"
#include "LogCapture.h"
#include "NFileHelpers.h"
#include "NSerialResource.h"
#include "NodeDump.h"
#include "SaveBytes.h"
#include "TestFiles.h"

using namespace std::string_literals;

namespace
{
// "autosave.nsd" in the test process's own per-user "Saves/" folder, which starts and ends empty.
class SaveFile : public testing::Test
{
protected:
	std::string folder;
	std::string path;
	std::string bad;
	NSerialResource store;

	void SetUp() override
	{
		NString buffer;
		ASSERT_TRUE(NSerialResource::GetSaveFilePath(buffer));
		path = buffer.GetText();
		// The slash is kept, so a file name can be appended directly.
		folder = path.substr(0, path.rfind('/') + 1);
		bad = path + ".bad";
		// Clears what an earlier run may have left if it ended before its TearDown.
		Empty();
	}

	void TearDown() override { Empty(); }

	void Empty()
	{
		for (const std::string& name : FolderNames(folder))
		{
			unlink((folder + name).c_str());
		}
	}

	// The store after loading the bytes as the save file.
	void Load(const std::string& bytes)
	{
		// Overwrites the file in place, without the store's own writer, so that damaged bytes can
		// be put there.
		WriteBytes(path, bytes);
		store.LoadFromDisk(path.c_str());
	}

	// The stored nodes of the identifiers as text, those the store holds only.
	std::string Dump(std::initializer_list<unsigned int> guids)
	{
		std::string text;
		for (unsigned int guid : guids)
		{
			if (store.HasSerialData(guid))
			{
				// Two dead entities give "5:... 6:... " with a blank after each, which is why
				// expected texts end in one.
				text += std::to_string(guid) + ":" + NodeDump(store.GetSerialData(guid)) + " ";
			}
		}
		return text;
	}
};

NDefFileNode Dead()
{
	return SavedNode("<Delete Dead='true'/>");
}

TEST_F(SaveFile, TheStoreKeepsCopiesAndEmptyNodesAndAnswersTheDummyForTheRest)
{
	NDefFileNode node = SavedNode("<Data><Datum Name='a' Type='Int' Value='1'/></Data>");
	node.Pairs.insert(NString("old"), NHashedString("Key"));
	store.SetSerialData(5, node);
	// Changing the caller's node afterwards must not reach the store, which still reports one
	// child.
	node.Children.clear();
	EXPECT_EQ(store.GetSerialData(5).Children.count, 1u);

	// Replacing drops the old keys and children.
	store.SetSerialData(5, SavedNode("<Delete Dead='true'/>"));
	EXPECT_EQ(NodeDump(store.GetSerialData(5)), NodeDump(Dead()));

	store.SetSerialData(7, NDefFileNode());
	EXPECT_TRUE(store.HasSerialData(7));
	EXPECT_FALSE(store.HasSerialData(6));
	// An unknown GUID yields a node marked as a dummy with no keys or children, so callers need no
	// null check; HasSerialData tells it apart from a stored empty node.
	const NDefFileNode& unknown = store.GetSerialData(6);
	EXPECT_TRUE(unknown.isDummy);
	EXPECT_EQ(unknown.Pairs.count + unknown.Children.count, 0u);

	store.Clear();
	EXPECT_FALSE(store.HasSerialData(5));
	EXPECT_FALSE(store.HasSerialData(7));
}

TEST_F(SaveFile, WritesNonEmptyNodesInUnsignedOrderOfTheirIdentifiers)
{
	struct Case
	{
		const char* what;
		std::vector<std::pair<unsigned int, NDefFileNode>> nodes;
		std::string bytes;
	};
	// The node in 50 bytes, numbers being little-endian: a name length of 4 and "NULL", 0 pairs, 1
	// child; then length 6 and "Delete", 1 pair, 0 children; then the key "Dead" and the value
	// "true", each behind its length. With the 4-byte GUID in front, an entry takes 54 bytes.
	const std::string deadNode =
	    Hex("04000000 4E554C4C 00000000 01000000 06000000 44656C657465 01000000 00000000"
	        "04000000 44656164 04000000 74727565");
	// The count in the header covers written entries alone: three nodes with one empty give 2.
	// Compared as signed numbers, 0x80000003 would be negative and come before 16; unsigned it
	// comes last.
	const Case cases[] = {
	    {"one dead entity", {{5, Dead()}}, Hex("2E6E7364 0100 0100 01000000 05000000") + deadNode},
	    {"only empty nodes", {{5, NDefFileNode()}, {9, NDefFileNode()}}, Hex("2E6E7364 0100 0100 00000000")},
	    {"top bit after 16",
	     {{0x80000003, Dead()}, {17, NDefFileNode()}, {16, Dead()}},
	     Hex("2E6E7364 0100 0100 02000000 10000000") + deadNode + U32(0x80000003) + deadNode},
	};
	for (const Case& c : cases)
	{
		store.Clear();
		for (const auto& [guid, node] : c.nodes)
		{
			store.SetSerialData(guid, node);
		}
		EXPECT_TRUE(store.SaveToDisk(path.c_str())) << c.what;
		EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
		// Nothing but the save itself may remain in the folder, so a finished save leaves no
		// helper file behind.
		EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"autosave.nsd"}) << c.what;
	}
	// The empty node stays in the store, although the file leaves it out.
	EXPECT_TRUE(store.HasSerialData(16));
}

TEST_F(SaveFile, WhatIsWrittenReadsBackLongStringsToo)
{
	NDefFileNode data = SavedNode("<Data><Datum Name='Note' Type='String'/></Data><Delete HalfDead='true'>"
	                              "<Coin><GUID GUID='1A'/></Coin></Delete>");
	// Far longer than a small fixed read buffer would hold; the text has to come back uncut.
	const std::string longText(5000, 'q');
	data.Children[0].Children[0].Pairs.insert(NString(longText.c_str()), NHashedString("Value"));
	store.SetSerialData(0x80000001, data);
	store.SetSerialData(3, Dead());
	store.SetSerialData(4, NDefFileNode());
	ASSERT_TRUE(store.SaveToDisk(path.c_str()));

	store.Clear();
	// Loading replaces the contents rather than merging, so this entity must be gone afterwards.
	// GUID 4 is missing too, because its empty node was not written.
	store.SetSerialData(99, Dead());
	store.LoadFromDisk(path.c_str());
	EXPECT_EQ(NodeDump(store.GetSerialData(0x80000001)), NodeDump(data));
	EXPECT_EQ(NodeDump(store.GetSerialData(3)), NodeDump(Dead()));
	EXPECT_FALSE(store.HasSerialData(4));
	EXPECT_FALSE(store.HasSerialData(99));
}

TEST_F(SaveFile, ReadsEveryVersionItKnowsAndALaterDuplicateWins)
{
	const std::string dead = CookedNode(Dead());
	const std::string data = CookedNode(SavedNode("<Data><Datum Name='a' Type='Int' Value='1'/></Data>"));
	// A pair count of 2, then length-prefixed strings: "a" with an empty value, and "key" with
	// "value". The reader must step over exactly these 29 bytes to find the next entry's GUID.
	const std::string legacyPairs = U32(2) + U32(1) + "a" + U32(0) + U32(3) + "key" + U32(5) + "value";
	struct Case
	{
		const char* what;
		std::string bytes;
		std::string stored;
	};
	// The minor number is a signed 16-bit value, so 0xFFFF reads as -1, which is accepted after
	// major 2. A count of zero or below means no entries, and the file still counts as good.
	const Case cases[] = {
	    {"a later duplicate", SaveHeader(1, 1, 3) + U32(5) + data + U32(6) + dead + U32(5) + dead,
	     "5:" + NodeDump(Dead()) + " 6:" + NodeDump(Dead()) + " "},
	    {"version 1.0 skips its pairs", SaveHeader(1, 0, 2) + U32(5) + legacyPairs + U32(6) + U32(0), ""},
	    {"version 1.7", SaveHeader(1, 7, 1) + U32(6) + dead, "6:" + NodeDump(Dead()) + " "},
	    {"version 2.-1", SaveHeader(2, 0xFFFF, 1) + U32(6) + dead, "6:" + NodeDump(Dead()) + " "},
	    {"no entries", SaveHeader(1, 1, 0), ""},
	    {"a negative count", SaveHeader(1, 1, -4), ""},
	};
	for (const Case& c : cases)
	{
		// A leftover from before the load; were it kept, a "7:" would show up in the dump.
		store.SetSerialData(7, Dead());
		LogCapture log;
		Load(c.bytes);
		EXPECT_EQ(Dump({5, 6, 7}), c.stored) << c.what;
		EXPECT_EQ(log.Text(), "") << c.what;
		// Reading a good file neither rewrites nor renames it.
		EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
		EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"autosave.nsd"}) << c.what;
	}
}

TEST_F(SaveFile, ADamagedFileIsRefusedWholeLoggedAndKeptAside)
{
	const std::string dead = CookedNode(Dead());
	// 120 bytes: a header of 12 and two entries of 54. The cases below alter this layout at one
	// place at a time.
	const std::string good = SaveHeader(1, 1, 2) + U32(5) + dead + U32(6) + dead;
	struct Case
	{
		std::string bytes;
		const char* reason;
	};
	// Three entries claimed where 108 bytes hold two is found while reading the third, whereas a
	// claim of 8 is rejected up front because even the smallest entries would not fit. 0x7FFFFFFF
	// is the largest count the signed field can hold. Put in place of the name's length, the same
	// number must not lead to a read past the end. Spare bytes after the last entry also refuse
	// the file.
	const Case cases[] = {
	    {"", "its 0 bytes are too few for a save"},
	    {".nsd\x01", "its 5 bytes are too few for a save"},
	    {".ndd" + good.substr(4), "it is not a save file"},
	    {SaveHeader(0, 9, 1) + U32(5) + dead, "its version 0.9 is unknown"},
	    {SaveHeader(-1, 1, 1) + U32(5) + dead, "its version -1.1 is unknown"},
	    {SaveHeader(1, -1, 1) + U32(5) + dead, "its version 1.-1 is unknown"},
	    {SaveHeader(1, 1, 3) + U32(5) + dead + U32(6) + dead, "entry 3 of 3 is cut short"},
	    {SaveHeader(1, 1, 8) + U32(5) + dead + U32(6) + dead, "its 8 entries cannot fit in 108 bytes"},
	    {SaveHeader(1, 1, 0x7FFFFFFF) + U32(5) + dead, "its 2147483647 entries cannot fit in 54 bytes"},
	    {SaveHeader(1, 1, 2) + U32(5) + dead + U32(6) + dead.substr(0, 30), "entry 2 of 2 is cut short"},
	    {SaveHeader(1, 1, 1) + U32(5) + U32(0x7FFFFFFF) + dead.substr(4), "entry 1 of 1 is cut short"},
	    {good + "\0"s, "it goes on for 1 bytes after its last entry"},
	    {SaveHeader(1, 1, 1) + U32(5) + dead + U32(6) + dead, "it goes on for 54 bytes after its last entry"},
	    {SaveHeader(1, 0, 1) + U32(5) + U32(0xFFFFFFFF) + U32(0) + U32(0), "entry 1 of 1 is cut short"},
	};
	for (const Case& c : cases)
	{
		store.SetSerialData(7, Dead());
		LogCapture log;
		Load(c.bytes);
		// GUID 5 is intact in many of these files, yet it must not be loaded: a file counts as a
		// whole or not at all.
		EXPECT_FALSE(store.HasSerialData(5)) << c.reason;
		EXPECT_FALSE(store.HasSerialData(7)) << c.reason;
		EXPECT_NE(log.Text().find("The save file " + path + " was refused: " + c.reason), std::string::npos)
		    << log.Text();
		EXPECT_NE(log.Text().find("It is kept as " + bad), std::string::npos) << log.Text();
		// The refused file is renamed, not copied, and replaces the ".bad" file of the previous
		// case.
		EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"autosave.nsd.bad"}) << c.reason;
		EXPECT_EQ(ReadBytes(bad), c.bytes) << c.reason;
	}
	// The next save writes a new file and leaves the refused one alone.
	store.SetSerialData(8, Dead());
	EXPECT_TRUE(store.SaveToDisk(path.c_str()));
	EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"autosave.nsd", "autosave.nsd.bad"}));
}

// Every cut of a good file is refused, and any byte changed anywhere either still reads or is
// refused whole; the sanitizer build checks every read.
TEST_F(SaveFile, EveryCutAndEveryChangedByteIsReadSafely)
{
	store.SetSerialData(5, SavedNode("<Data><Datum Name='a' Type='Int' Value='12'/></Data>"));
	store.SetSerialData(9, Dead());
	ASSERT_TRUE(store.SaveToDisk(path.c_str()));
	const std::string good = ReadBytes(path);
	// The full length is left out, since that one is the good file.
	for (size_t length = 0; length < good.size(); length++)
	{
		LogCapture log;
		Load(good.substr(0, length));
		EXPECT_FALSE(store.HasSerialData(5) || store.HasSerialData(9)) << length;
		EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"autosave.nsd.bad"}) << length;
	}
	for (size_t at = 0; at < good.size(); at++)
	{
		// Flips the lowest bit, the highest bit and all bits of the byte, which turns lengths and
		// counts slightly wrong, negative or huge.
		for (unsigned char change : {0x01, 0x80, 0xFF})
		{
			std::string damaged = good;
			damaged[at] = (char)(damaged[at] ^ change);
			// Files from the previous round would make the check below meaningless, as it judges
			// by which file exists.
			Empty();
			LogCapture log;
			Load(damaged);
			// A file still under its own name was accepted. A changed letter in a value, for
			// instance, leaves the layout valid, so the contents are not compared.
			if (FileExists(path.c_str()))
			{
				EXPECT_EQ(log.Text(), "") << at;
				continue;
			}
			EXPECT_FALSE(store.HasSerialData(5) || store.HasSerialData(9)) << at;
			EXPECT_EQ(ReadBytes(bad), damaged) << at;
		}
	}
}

TEST_F(SaveFile, AMissingFileEmptiesTheStore)
{
	store.SetSerialData(5, Dead());
	LogCapture log;
	// A missing file is a normal start: the old contents go, but nothing is logged and no ".bad"
	// file appears.
	store.LoadFromDisk(path.c_str());
	EXPECT_FALSE(store.HasSerialData(5));
	EXPECT_EQ(log.Text(), "");
	EXPECT_TRUE(FolderNames(folder).empty());
}

TEST_F(SaveFile, ASaveThatCannotBeWrittenAnswersFalseIsLoggedAndKeepsThePreviousFile)
{
	store.SetSerialData(5, Dead());
	// One target lies in a folder that does not exist, the other is the empty path.
	for (const std::string& target : {folder + "Missing/autosave.nsd", ""s})
	{
		LogCapture log;
		EXPECT_FALSE(store.SaveToDisk(target.c_str())) << target;
		EXPECT_NE(log.Text().find("The save file " + target + " could not be written"), std::string::npos)
		    << log.Text();
	}

	// A child process saves under a file-size limit below the new file's size, with the size
	// signal ignored: the write fails as on a full disk.
	const std::string previous = SaveHeader(1, 1, 0);
	// The old file is a bare 12-byte header, while the new one would take 66 bytes: 12 for the
	// header and 54 for the entry. Whatever part of it gets written cannot be mistaken for the old
	// file.
	WriteBytes(path, previous);
	EXPECT_TRUE(SaveCutShort(SaveCut::DiskFull, 20, [&] { return store.SaveToDisk(path.c_str()); }));
	EXPECT_EQ(ReadBytes(path), previous);
	EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"autosave.nsd"});
}

// The generation a save holds: every one of its entities carries it, or the save is mixed.
int Generation(NSerialResource& store, int entities)
{
	int generation = -1;
	for (int guid = 0; guid < entities; guid++)
	{
		const NString& value = store.GetSerialData(guid)
		                           .GetChildByName(NHashedString("Data"))
		                           .GetKeyValue(NHashedString("Generation"));
		// An entity that is missing or lacks the key ends up here as an empty text, and one that
		// disagrees with those before it is caught by the second half.
		if (value.byteLength == 0 || (generation >= 0 && value.GetInt() != generation))
		{
			return -1;
		}
		generation = value.GetInt();
	}
	return generation;
}

void SaveGeneration(NSerialResource& store, const std::string& path, int entities, int generation)
{
	NDefFileNode node = SavedNode("<Data/>");
	node.Children[0].Pairs.insert(NString(std::to_string(generation).c_str()), NHashedString("Generation"));
	// 400 bytes of padding in each of 200 entities make a file of over 80,000 bytes, so that a
	// save takes long enough for a kill to land inside it.
	node.Children[0].Pairs.insert(NString(std::string(400, 'p').c_str()), NHashedString("Padding"));
	for (int guid = 0; guid < entities; guid++)
	{
		store.SetSerialData(guid, node);
	}
	store.SaveToDisk(path.c_str());
}

// A child process saves one generation after another until it is killed at a random moment;
// the file then always reads whole, as the generation before or a later one.
TEST_F(SaveFile, ASaveKilledAtAnyMomentLeavesThePreviousOrTheNewFile)
{
	const int entities = 200;
	SaveGeneration(store, path, entities, 0);
	// A fixed seed repeats the same sequence of delays on each run, though the exact moment of the
	// kill still varies.
	srand(30);
	int last = 0;
	for (int round = 0; round < 25; round++)
	{
		pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			// The loop has no end, so the child never returns into the test framework. Its store
			// is a copy made by fork, and the file is all it shares with the parent. Starting at
			// last + 1 lets the parent expect numbers that never go down.
			for (int generation = last + 1;; generation++)
			{
				SaveGeneration(store, path, entities, generation);
			}
		}
		// Waits between about 1 and 21 milliseconds.
		usleep(1000 + rand() % 20000);
		kill(child, SIGKILL);
		int status = 0;
		ASSERT_EQ(waitpid(child, &status, 0), child);
		// Confirms that the child was killed from here and did not crash earlier by itself.
		ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

		LogCapture log;
		store.LoadFromDisk(path.c_str());
		const int generation = Generation(store, entities);
		// If no save was completed in this round, the file still holds generation last. A mixed or
		// unreadable one gives -1 and fails, as last is at least 0.
		EXPECT_GE(generation, last) << "round " << round << ": " << log.Text();
		EXPECT_FALSE(FileExists(bad.c_str())) << round;
		last = generation;
	}
}

// A core whose per-user folder name a test chooses, and which logs.
class NamedCore : public NCore
{
public:
	const char* GetLocalAppDataPathName() override { return name.c_str(); }
	// The test looks for a logged message on standard output.
	bool DoLogging() override { return true; }
	std::string name;
};

TEST(SaveFilePath, LiesInThePerUserSavesFolderAtAnyLengthAndIsNeverJustTheFileName)
{
	NamedCore core;
	NCore* saved = NCore::Instance;
	NCore::Instance = &core;
	core.name = "x";
	char base[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(base, "x", "", false);
	// The per-user path without the name and its "/".
	const size_t baseLength = strlen(base) - 2;
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	EXPECT_EQ(std::string(path.GetText()).substr(baseLength), "x/Saves/autosave.nsd");
	const std::string folder =
	    std::string(path.GetText()).substr(0, path.byteLength - strlen("autosave.nsd"));
	EXPECT_TRUE(FolderNames(folder).empty());

	// Names that do not fit a 260-byte buffer, with the file's name or at all, still save.
	const size_t room = LOCAL_APP_DATA_PATH_SIZE - 1 - baseLength - strlen("/Saves/");
	// With 260 bytes, the first name gives a folder path of 254 characters that fits, but 266 with
	// the file name. The second gives a folder path of 260, which leaves no room for the
	// terminator even before the name is added.
	for (size_t length : {room - 5, room + 1})
	{
		core.name = std::string(length, 'n');
		ASSERT_TRUE(NSerialResource::GetSaveFilePath(path)) << length;
		EXPECT_GE(path.byteLength, LOCAL_APP_DATA_PATH_SIZE) << length;
		NSerialResource store;
		store.SetSerialData(5, NDefFileNode());
		EXPECT_TRUE(store.SaveToDisk(path.GetText())) << length;
		EXPECT_TRUE(FileExists(path.GetText())) << length;
		remove(path.GetText());
	}

	// A "Saves" that is a file: no folder can be made there.
	core.name = "x";
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	// The folder was checked to be empty above, so it can be removed and a plain file put in its
	// place.
	rmdir(folder.c_str());
	FILE* blocker = fopen(folder.substr(0, folder.size() - 1).c_str(), "wb");
	ASSERT_NE(blocker, nullptr);
	fclose(blocker);
	testing::internal::CaptureStdout();
	EXPECT_FALSE(NSerialResource::GetSaveFilePath(path));
	EXPECT_STREQ(path.GetText(), "");
	EXPECT_NE(testing::internal::GetCapturedStdout().find("could not be made"), std::string::npos);
	NSerialResource store;
	// The failed look-up left an empty path. Saving to it must fail instead of dropping
	// "autosave.nsd" into the working directory.
	EXPECT_FALSE(store.SaveToDisk(path.GetText()));
	EXPECT_FALSE(FileExists("autosave.nsd"));
	remove(folder.substr(0, folder.size() - 1).c_str());
	NCore::Instance = saved;
}

TEST_F(SaveFile, ClearingAndDeletingLeavesNeitherStoreNorFile)
{
	store.SetSerialData(5, Dead());
	ASSERT_TRUE(store.SaveToDisk(path.c_str()));
	EXPECT_TRUE(store.ClearAndDelete(path.c_str()));
	EXPECT_FALSE(store.HasSerialData(5));
	EXPECT_TRUE(FolderNames(folder).empty());
	// The second round starts without a file, which still counts as success.
	store.SetSerialData(5, Dead());
	EXPECT_TRUE(store.ClearAndDelete(path.c_str()));
	EXPECT_FALSE(store.HasSerialData(5));
}
} // namespace
