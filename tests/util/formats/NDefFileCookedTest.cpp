/*
 * Pins the byte layout of cooked definition files and what the loader keeps of damaged, cut or
 * oversized input. One helper saves a tree and hands back its bytes, another stores bytes as a
 * content file and loads them, so a test can start from either side and compare trees as text.
 * After an eight-byte header comes the root node: its name, a pair count, a child count, the pairs
 * as key and value, then the children in the same form. Later tests call the node and string
 * functions directly on open streams, where the position left behind by one call matters to the
 * next.
 */
#include "ContentFolder.h"
#include "LogCapture.h"
#include "NDefFile.h"
#include "NodeDump.h"
#include "PackFixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The 34 bytes are the header (8), the name (4+3), the two counts (4+4), the key (4+2) and the
// value (4+1). The length is passed explicitly because the data holds NULs. The literal is split
// before "7" because a hex escape would otherwise take that digit in.
const std::string workedExample("\x2E\x6E\x64\x64\x01\x00\x02\x00\x03\x00\x00\x00"
                                "Map"
                                "\x01\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00"
                                "ID"
                                "\x01\x00\x00\x00"
                                "7",
                                34);

using PackFixtures::U32;

// A cooked string is a 32-bit little-endian length and then the bytes, without a terminator: "ID"
// becomes 02 00 00 00 49 44.
std::string Str(const std::string& text)
{
	return U32((uint32_t)text.size()) + text;
}

const std::string header = std::string("\x2E\x6E\x64\x64\x01\x00\x02\x00", 8);

// Works on a copy of the tree in a file object of its own, so the caller's node is left as it was.
std::string Cooked(const NDefFileNode& root)
{
	TempFolder folder;
	NDefFile file;
	file.Root = root;
	EXPECT_TRUE(file.SaveCooked(folder.File("out.ndd").c_str()));
	return ReadBytes(folder.File("out.ndd"));
}

// Does not report whether the load worked. A refused file shows as the state of a newly made
// NDefFile.
NDefFile Loaded(const std::string& bytes)
{
	ContentFolder content;
	content.Write("in.ndd", bytes);
	NDefFile file;
	file.LoadCooked("in.ndd");
	return file;
}

TEST(CookedDefFile, WorkedExampleSavesAndLoadsByteForByte)
{
	NDefFileNode root;
	root.Name = NHashedString("Map");
	// Insert takes the value first and the key second, here ID = 7.
	root.Pairs.insert(NString("7"), NHashedString("ID"));
	EXPECT_EQ(Cooked(root), workedExample);

	NDefFile file = Loaded(workedExample);
	EXPECT_EQ(file.Root.Name, NHashedString("Map"));
	EXPECT_TRUE(file.Root.GetKeyValue(NHashedString("ID")) == "7");
	EXPECT_EQ(file.Root.Children.count, 0u);
	// Saving the loaded tree again catches a loss that the single lookups above would not show.
	EXPECT_EQ(Cooked(file.Root), workedExample);
}

TEST(CookedDefFile, NullNameIsWrittenAsNULLAndReadsBackAsTheNullName)
{
	// A node that was given no name has the null name. It is stored as the four letters NULL, and
	// loading turns that text back into gNullStr.
	NDefFileNode root;
	const std::string bytes = Cooked(root);
	EXPECT_EQ(bytes, header + Str("NULL") + U32(0) + U32(0));
	EXPECT_EQ(Loaded(bytes).Root.Name, gNullStr);
}

TEST(CookedDefFile, ValuesRoundTrip)
{
	struct Case
	{
		const char* title;
		std::string value;
	};
	for (const Case& c : {Case{"empty", ""}, Case{"1023 bytes", std::string(1023, 'a')},
	                      Case{"1024 bytes", std::string(1024, 'b')}, Case{"long", std::string(70000, 'c')},
	                      Case{"utf8", "\xC3\xA9t\xC3\xA9"}})
	{
		NDefFileNode root;
		root.Name = NHashedString("Save");
		root.Pairs.insert(NString(c.value.c_str()), NHashedString("Value"));
		// A second pair beside the tested value shows that a long or empty value does not spoil
		// its neighbour.
		root.Pairs.insert(NString("after"), NHashedString("Later"));
		NDefFile file = Loaded(Cooked(root));
		EXPECT_EQ(std::string(file.Root.GetKeyValue(NHashedString("Value")).GetText()), c.value) << c.title;
		EXPECT_TRUE(file.Root.GetKeyValue(NHashedString("Later")) == "after") << c.title;
	}
}

TEST(CookedDefFile, ValueAboveTheLimitIsCutToItAndTheFileStillReads)
{
	NDefFileNode root;
	root.Name = NHashedString("Save");
	root.Pairs.insert(NString(std::string(NDefFile::MAX_STRING_LENGTH + 10, 'x').c_str()),
	                  NHashedString("Value"));
	root.Children.push(NDefFileNode());
	// Children come after the pairs in the file, so this one is readable only if the stored length
	// matches the shortened value. A length that still counted the 10 dropped bytes would put the
	// reader in the wrong place.
	root.Children.array[0].Name = NHashedString("Child");
	NDefFile file = Loaded(Cooked(root));
	EXPECT_EQ(file.Root.GetKeyValue(NHashedString("Value")).byteLength, NDefFile::MAX_STRING_LENGTH);
	EXPECT_EQ(file.Root.Children.count, 1u);
	EXPECT_EQ(file.Root.Children.array[0].Name, NHashedString("Child"));
}

TEST(CookedDefFile, KeysDifferingInCaseReadAsOnePairWithTheLaterValue)
{
	// Written by hand, because a tree could not hold both spellings: keys that differ in case are
	// one key. The file claims two pairs and the loaded node has one.
	const std::string bytes =
	    header + Str("N") + U32(2) + U32(0) + Str("Key") + Str("first") + Str("KEY") + Str("second");
	NDefFile file = Loaded(bytes);
	EXPECT_EQ(file.Root.Pairs.count, 1u);
	EXPECT_TRUE(file.Root.GetKeyValue(NHashedString("key")) == "second");
}

TEST(CookedDefFile, HeaderIsNotChecked)
{
	std::string other = workedExample;
	// Overwrites the whole eight-byte header. The count is given because the replacement contains
	// NULs.
	other.replace(0, 8, "XXXX\x09\x00\x07\x00", 8);
	EXPECT_TRUE(Loaded(other).Root.GetKeyValue(NHashedString("ID")) == "7");
}

// Every name of a file is interned and every node made: a file past the bound is refused unread.
TEST(CookedDefFile, AFileLargerThanTheBoundIsRefusedWithALogLine)
{
	// Zeros after the tree fill the file to exactly the bound. They are ignored, which shows that
	// the bound itself is allowed and that bytes behind the root node do no harm.
	const std::string atTheBound =
	    workedExample + std::string(NDefFile::MAX_FILE_BYTES - workedExample.size(), '\0');
	EXPECT_TRUE(Loaded(atTheBound).Root.GetKeyValue(NHashedString("ID")) == "7");
	LogCapture log;
	// One byte more, 4194305, is refused before anything is read, so name and pairs stay as in a
	// new object.
	NDefFile file = Loaded(atTheBound + '\0');
	EXPECT_EQ(file.Root.Name, NHashedString());
	EXPECT_EQ(file.Root.Pairs.count, 0u);
	EXPECT_NE(log.Text().find("NDefFile: in.ndd was refused: its 4194305 bytes are more than 4194304; the "
	                          "definition is left empty"),
	          std::string::npos)
	    << log.Text();
}

TEST(CookedDefFile, MissingAndEmptyFiles)
{
	ContentFolder content;
	content.Write("empty.ndd", "");
	NDefFile file;
	file.Root.Name = NHashedString("Before");
	file.Root.Pairs.insert(NString("v"), NHashedString("k"));
	// A missing file clears the pairs but leaves the root's name.
	file.LoadCooked("missing.ndd");
	EXPECT_EQ(file.Root.Name, NHashedString("Before"));
	EXPECT_EQ(file.Root.Pairs.count, 0u);

	// An empty file does get read: the name comes out as the empty string, unlike the missing
	// file, which left "Before" in place.
	file.LoadCooked("empty.ndd");
	EXPECT_EQ(file.Root.Name, NHashedString(""));
	EXPECT_EQ(file.Root.Pairs.count, 0u);
	EXPECT_EQ(file.Root.Children.count, 0u);
}

// Three levels with pairs on each of them, so that cutting the file at every length stops the
// reader in names, counts, keys, values and nested children.
NDefFileNode Sample()
{
	NDefFileNode root;
	root.Name = NHashedString("Campaign");
	root.Pairs.insert(NString("Halcyra"), NHashedString("Title"));
	root.Pairs.insert(NString("3"), NHashedString("Maps"));
	for (int i = 0; i < 3; i++)
	{
		NDefFileNode map;
		map.Name = NHashedString("Map");
		map.Pairs.insert(NString(std::to_string(i).c_str()), NHashedString("ID"));
		NDefFileNode room;
		room.Name = NHashedString("Room");
		room.Pairs.insert(NString("dark"), NHashedString("Palette"));
		map.Children.push(room);
		root.Children.push(map);
	}
	return root;
}

// True when partial holds nothing that full lacks: the same name (or the empty name, when
// the read stopped in it), a subset of the pairs and a prefix of the children.
bool IsPrefixOf(const NDefFileNode& partial, const NDefFileNode& full)
{
	if (partial.Name != full.Name && partial.Name != NHashedString(""))
	{
		return false;
	}
	for (auto* pair = partial.Pairs.first(); pair; pair = pair->next())
	{
		if (!full.Pairs.exists(pair->entry.key) || !(full.Pairs[pair->entry.key] == pair->entry.value))
		{
			return false;
		}
	}
	// Also keeps the index into full.Children within range in the loop below, which compares by
	// position because children are read in file order.
	if (partial.Children.count > full.Children.count)
	{
		return false;
	}
	for (unsigned int i = 0; i < partial.Children.count; i++)
	{
		if (!IsPrefixOf(partial.Children.array[i], full.Children.array[i]))
		{
			return false;
		}
	}
	return true;
}

TEST(CookedDefFile, EveryTruncationReadsAPrefixOfTheTreeAndStopsAtTheEnd)
{
	const NDefFileNode sample = Sample();
	const std::string full = Cooked(sample);
	EXPECT_EQ(NodeDump(Loaded(full).Root), NodeDump(sample));
	// Each cut drops at least the last byte, so the result must be a prefix and must also differ
	// from the whole tree. The second check would catch a reader that filled in what is not there.
	for (size_t length = 0; length < full.size(); length++)
	{
		NDefFile file = Loaded(full.substr(0, length));
		EXPECT_TRUE(IsPrefixOf(file.Root, sample)) << "cut at " << length << ": " << NodeDump(file.Root);
		EXPECT_NE(NodeDump(file.Root), NodeDump(sample)) << "cut at " << length;
	}
}

TEST(CookedDefFile, DamagedCountsAndLengthsStopTheRead)
{
	struct Case
	{
		const char* title;
		std::string bytes;
		// The expected NodeDump text: the name, the pairs in round brackets each followed by a
		// comma, and the children in braces each followed by a semicolon.
		std::string tree;
	};
	// What was read in full before the damage is kept. With a pair count of 0x7FFFFFFF and one
	// pair present, the reader takes k=v and stops at the end of the file. Counts are signed, so
	// 0xFFFFFFFF is -1 and reads as none, and the "junk" behind it is not looked at. A value that
	// cannot be read in full drops its key as well.
	const std::vector<Case> cases = {
	    {"huge name length", header + U32(0xFFFFFFF0u) + "abc", "(){}"},
	    {"name longer than the file", header + U32(50) + "abc", "(){}"},
	    {"huge pair count", header + Str("N") + U32(0x7FFFFFFF) + U32(0) + Str("k") + Str("v"), "N(k=v,){}"},
	    {"huge child count", header + Str("N") + U32(0) + U32(0x7FFFFFFF) + Str("C") + U32(0) + U32(0),
	     "N(){C(){};}"},
	    {"negative counts read as none",
	     header + Str("N") + U32(0xFFFFFFFFu) + U32(0x80000000u) + Str("junk"), "N(){}"},
	    {"value length beyond the file", header + Str("N") + U32(1) + U32(0) + Str("k") + U32(1000) + "v",
	     "N(){}"},
	    {"value length above the limit", header + Str("N") + U32(1) + U32(0) + Str("k") + U32(0x7FFFFFFF),
	     "N(){}"},
	    {"file ends inside a count", header + Str("N") + "\x01\x00", "N(){}"},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(NodeDump(Loaded(c.bytes).Root), c.tree) << c.title;
	}
}

TEST(CookedDefFile, NestingBeyondTheLimitStopsTheRead)
{
	std::string bytes = header;
	const int depth = NDefFile::MAX_DEPTH + 100;
	for (int i = 0; i < depth; i++)
	{
		// One level: a name, no pairs and one child, which is the next level. The innermost one
		// promises a child that the file does not hold.
		bytes += Str("n") + U32(0) + U32(1);
	}
	NDefFile file = Loaded(bytes);
	int levels = 0;
	// Follows the single children down. The root itself is not counted, so the tree may have
	// MAX_DEPTH levels below it.
	for (const NDefFileNode* node = &file.Root; node->Children.count == 1; node = &node->Children.array[0])
	{
		levels++;
	}
	EXPECT_EQ(levels, NDefFile::MAX_DEPTH);
}

TEST(CookedDefFile, NodesStandAloneInsideAnotherContainerAndMergeIntoTheTarget)
{
	TempFolder folder;
	const std::string path = folder.File("store.bin");
	FILE* out = fopen(path.c_str(), "wb");
	const char prefix[] = "SAVE";
	// Writes four of the array's five bytes, leaving out the terminating NUL.
	fwrite(prefix, 1, 4, out);
	NDefFileNode first = Sample();
	NDefFileNode second;
	second.Name = NHashedString("Player");
	second.Pairs.insert(NString("9"), NHashedString("Lives"));
	ASSERT_TRUE(NDefFile::SaveCooked_Node(out, first));
	ASSERT_TRUE(NDefFile::SaveCooked_Node(out, second));
	fclose(out);

	FILE* in = fopen(path.c_str(), "rb");
	// Loading starts wherever the stream stands, so a container has to skip its own prefix first.
	fseek(in, 4, SEEK_SET);
	NDefFileNode readFirst;
	EXPECT_TRUE(NDefFile::LoadCooked_Node(in, readFirst));
	NDefFileNode merged;
	// Loading into a filled node adds to it: "Existing" stays, "Lives" changes from "old" to "9",
	// and the name is replaced.
	merged.Pairs.insert(NString("kept"), NHashedString("Existing"));
	merged.Pairs.insert(NString("old"), NHashedString("Lives"));
	EXPECT_TRUE(NDefFile::LoadCooked_Node(in, merged));
	NDefFileNode past;
	// With both nodes consumed nothing is left, and a read at the end reports failure.
	EXPECT_FALSE(NDefFile::LoadCooked_Node(in, past));
	fclose(in);

	EXPECT_EQ(NodeDump(readFirst), NodeDump(first));
	EXPECT_EQ(merged.Name, NHashedString("Player"));
	EXPECT_TRUE(merged.GetKeyValue(NHashedString("Existing")) == "kept");
	EXPECT_TRUE(merged.GetKeyValue(NHashedString("Lives")) == "9");
}

// A node larger than the reader's block is read in several fills; the file then stands right after
// it, so the next node follows. A pipe, which cannot hand back what was read ahead, is read as asked.
TEST(CookedDefFile, NodesLargerThanAReadBlockFollowOneAnotherInAFileAndAPipe)
{
	NDefFileNode big;
	big.Name = NHashedString("Big");
	for (int i = 0; i < 3000; i++)
	{
		// A pair takes at least 73 bytes: two lengths (8), a key of 4 or more and a value of 61 or
		// more. 3000 of them exceed 219000 bytes, above the 196608 that the size check below
		// demands.
		big.Pairs.insert(NString((std::string(60, 'v') + std::to_string(i)).c_str()),
		                 NHashedString(("Key" + std::to_string(i)).c_str()));
	}
	big.Children.push(Sample());
	const NDefFileNode second = Sample();
	TempFolder folder;
	const std::string path = folder.File("store.bin");
	FILE* out = fopen(path.c_str(), "wb");
	ASSERT_TRUE(NDefFile::SaveCooked_Node(out, big));
	const long bigSize = ftell(out);
	ASSERT_GT(bigSize, 3 * 65536L);
	ASSERT_TRUE(NDefFile::SaveCooked_Node(out, second));
	fclose(out);
	const std::string bytes = ReadBytes(path);

	FILE* in = fopen(path.c_str(), "rb");
	// The budget is the number of bytes the loader may still use. It is passed on from node to
	// node and drops by each node's size, down to 0 after the second.
	long budget = (long)bytes.size();
	NDefFileNode readBig;
	EXPECT_TRUE(NDefFile::LoadCooked_Node(in, readBig, budget));
	// The reader takes in whole blocks, so it must move the stream back to the node's end.
	// Otherwise the next load would start in the middle of the second node.
	EXPECT_EQ(ftell(in), bigSize);
	EXPECT_EQ(budget, (long)bytes.size() - bigSize);
	NDefFileNode readSecond;
	EXPECT_TRUE(NDefFile::LoadCooked_Node(in, readSecond, budget));
	EXPECT_EQ(budget, 0);
	fclose(in);
	EXPECT_EQ(NodeDump(readBig), NodeDump(big));
	EXPECT_EQ(NodeDump(readSecond), NodeDump(second));

	int ends[2];
	ASSERT_EQ(pipe(ends), 0);
	// Writing needs a thread of its own: the data is larger than a pipe normally holds, so the
	// write blocks until the other end is read.
	std::thread writer(
	    [&]
	    {
		    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), (ssize_t)bytes.size());
		    // Closing this end gives the reader its end of file. Without it the third load would
		    // wait for more bytes forever.
		    close(ends[1]);
	    });
	FILE* piped = fdopen(ends[0], "rb");
	NDefFileNode pipedBig;
	NDefFileNode pipedSecond;
	NDefFileNode past;
	EXPECT_TRUE(NDefFile::LoadCooked_Node(piped, pipedBig));
	EXPECT_TRUE(NDefFile::LoadCooked_Node(piped, pipedSecond));
	EXPECT_FALSE(NDefFile::LoadCooked_Node(piped, past));
	// The thread uses ends and bytes by reference, so it has to finish before they go out of
	// scope.
	writer.join();
	fclose(piped);
	EXPECT_EQ(NodeDump(pipedBig), NodeDump(big));
	EXPECT_EQ(NodeDump(pipedSecond), NodeDump(second));
}

TEST(CookedDefFile, SingleStringWriters)
{
	TempFolder folder;
	const std::string path = folder.File("strings.bin");
	FILE* out = fopen(path.c_str(), "wb");
	EXPECT_TRUE(NDefFile::SaveCooked_String(out, NString("abc")));
	EXPECT_TRUE(NDefFile::SaveCooked_HashedString(out, NHashedString("Name")));
	// The length decides, not the terminator, so 2 stores "xy". Null text is stored as an empty
	// string whatever length is given.
	EXPECT_TRUE(NDefFile::SaveCooked_Chars(out, "xyz", 2));
	EXPECT_TRUE(NDefFile::SaveCooked_Chars(out, nullptr, 5));
	fclose(out);
	EXPECT_EQ(ReadBytes(path), Str("abc") + Str("Name") + Str("xy") + U32(0));

	FILE* in = fopen(path.c_str(), "rb");
	std::vector<std::string> read;
	char* text = nullptr;
	int length = -1;
	// The stored empty string still counts as a successful read, so the loop ends at the end of
	// the file and not at the fourth string. The text is copied at once because the next call sets
	// the pointer anew.
	while (NDefFile::LoadCooked_String(in, text, length))
	{
		read.push_back(std::string(text, length));
	}
	EXPECT_EQ(read, (std::vector<std::string>{"abc", "Name", "xy", ""}));
	// A failed read leaves an empty text and length 0, not a null pointer.
	EXPECT_EQ(length, 0);
	EXPECT_STREQ(text, "");
	fclose(in);
}

TEST(CookedDefFile, XMLToCookedToTreeToCookedRoundTrip)
{
	ContentFolder content;
	content.Write("source.xml",
	              "<?xml version=\"1.0\"?>\n"
	              "<Entity Name=\"Door\" Solid=\"true\">\n"
	              "\t<Component Type=\"Sprite\" Sheet=\"door.vtb\" Frames=\"4\"/>\n"
	              "\t<Component Type=\"Trigger\"><Action Do=\"Open\" Target=\"\"/></Component>\n"
	              "</Entity>\n<Entity Name=\"Key\"/>\n");
	NDefFile source;
	source.BuildFromXMLFile("source.xml");
	// The top-level elements become children of the root, so the two Entity elements stand side by
	// side.
	ASSERT_EQ(source.Root.Children.count, 2u);
	ASSERT_TRUE(source.SaveCooked(content.Path("cooked.ndd").c_str()));
	const std::string cooked = ReadBytes(content.Path("cooked.ndd"));

	NDefFile loaded;
	loaded.LoadCooked("cooked.ndd");
	EXPECT_EQ(NodeDump(loaded.Root), NodeDump(source.Root));
	// Equal bytes after a second save show that loading loses nothing the format stores, the empty
	// Target value included.
	EXPECT_EQ(Cooked(loaded.Root), cooked);
	// The index counts from zero among children of that name, so 1 is the second Component, the
	// one with the nested Action.
	const NDefFileNode& trigger =
	    loaded.Root.GetChildByName(NHashedString("Entity")).GetChildByName(NHashedString("Component"), 1);
	EXPECT_TRUE(trigger.GetChildByName(NHashedString("Action")).GetKeyValue(NHashedString("Do")) == "Open");
}

TEST(CookedDefFile, SaveFailsCleanlyWhereNoFileCanBeMade)
{
	TempFolder folder;
	NDefFile file;
	// The folder "missing" does not exist and saving does not create it.
	EXPECT_FALSE(file.SaveCooked(folder.File("missing/out.ndd").c_str()));
	EXPECT_FALSE(file.SaveCooked(""));
}

} // namespace
