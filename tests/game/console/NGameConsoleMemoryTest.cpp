/*
 * Checks the console history on its way to a file and back. Loading puts a value in the slot that
 * its key's number names; saving writes the filled slots renumbered from 00, so gaps vanish. The
 * tests fill slots directly or through a file of chosen bytes, then compare slots, file contents
 * or the log. Further tests cover unreadable content and saves that fail or stop halfway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "InterruptedSave.h"
#include "LogCapture.h"
#include "NGameConsole.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
using Lines = std::vector<std::string>;

// A test gets a fresh folder and console, so no history file or slot carries over from another
// test.
class ConsoleMemory : public testing::Test
{
protected:
	std::string Path() const { return folder.File("ConsoleMemory.txt"); }

	// Loads the bytes as the history file; the lines that are not empty, by slot.
	std::vector<std::pair<int, std::string>> Loaded(const std::string& bytes)
	{
		WriteBytes(Path(), bytes);
		console.LoadMemory(Path().c_str());
		std::vector<std::pair<int, std::string>> slots;
		// A slot whose first byte is zero counts as unused.
		for (int i = 0; i < NGameConsole::MEMORY_LINES; ++i)
			if (console.memoryLines[i][0])
				slots.emplace_back(i, console.memoryLines[i]);
		return slots;
	}

	TempFolder folder{"halcyra-console"};
	NGameConsole console;
};
} // namespace

TEST_F(ConsoleMemory, ALineUnderKeyFiveFillsSlotFiveAndIsSavedAsTheFirst)
{
	using Slots = std::vector<std::pair<int, std::string>>;
	// The key's number picks the slot, but it is not kept: as the one filled slot, 5 is saved as
	// 00.
	EXPECT_EQ(Loaded("MemoryLine05: say hi\r\n"), (Slots{{5, "say hi"}}));
	EXPECT_TRUE(console.memoryLoaded);
	ASSERT_TRUE(console.SaveMemory(Path().c_str()));
	EXPECT_EQ(ReadBytes(Path()), "MemoryLine00: say hi\r\n");
}

TEST_F(ConsoleMemory, SavedLinesAreNumberedFromTheOldestWithoutGaps)
{
	snprintf(console.memoryLines[3], NGameConsole::LINE_SIZE, "%s", "oldest");
	snprintf(console.memoryLines[20], NGameConsole::LINE_SIZE, "%s", "set Video VSync \"true\"");
	snprintf(console.memoryLines[23], NGameConsole::LINE_SIZE, "%s", "newest: with a colon");
	ASSERT_TRUE(console.SaveMemory(Path().c_str()));
	// Sorting leaves the order of lines within the file open; their numbers carry the age.
	EXPECT_EQ(SortedLines(ReadBytes(Path())),
	          (Lines{"MemoryLine00: oldest", "MemoryLine01: set Video VSync \"true\"",
	                 "MemoryLine02: newest: with a colon"}));
	NGameConsole reloaded;
	reloaded.LoadMemory(Path().c_str());
	EXPECT_EQ(Remembered(reloaded), (Lines{"oldest", "set Video VSync \"true\"", "newest: with a colon"}));
}

TEST_F(ConsoleMemory, ValuesAreTrimmedAndCutTo64BytesOfWholeCharacters)
{
	using Slots = std::vector<std::pair<int, std::string>>;
	const std::string e = "\xC3\xA9";
	struct Case
	{
		std::string file;
		Slots slots;
	};
	// The limit counts bytes but never splits a character: 63 letters and a two-byte one make 65,
	// so that character goes; 62 and the same make 64 and fit. Stray or unfinished sequences are
	// dropped, and trimming comes after both dropping and cutting, which is why " b" behind 63
	// letters leaves 63. Keys ignore case but need two digits below 24 and no section above them,
	// and the later of two equal keys wins.
	const Case cases[] = {
	    {"MemoryLine00:    padded   \r\n", {{0, "padded"}}},
	    {"memoryline01 = any case\n", {{1, "any case"}}},
	    {"MemoryLine02: " + std::string(70, 'x'), {{2, std::string(64, 'x')}}},
	    {"MemoryLine03: " + std::string(63, 'a') + e, {{3, std::string(63, 'a')}}},
	    {"MemoryLine04: " + std::string(62, 'a') + e + "zz", {{4, std::string(62, 'a') + e}}},
	    {"MemoryLine05: a\x80"
	     "b\xC3"
	     "c\xE2\x82",
	     {{5, "abc"}}},
	    {"MemoryLine06:\r\nMemoryLine24: too far\r\nMemoryLine7: unpadded\r\n", {}},
	    {"[Other]\r\nMemoryLine08: in a section\r\n", {}},
	    {"MemoryLine09: first\r\nMemoryLine09: second\r\n", {{9, "second"}}},
	    {"MemoryLine10: \x80 blanks around dropped bytes \xBF", {{10, "blanks around dropped bytes"}}},
	    {"MemoryLine11: " + std::string(63, 'a') + " b", {{11, std::string(63, 'a')}}},
	};
	// One console serves all the cases, so an expected list also needs the load to clear the slots
	// of the case before.
	for (const Case& c : cases)
		EXPECT_EQ(Loaded(c.file), c.slots) << c.file;
}

TEST_F(ConsoleMemory, FilesThatAreNoHistoryLeaveItEmpty)
{
	// Fills a slot first, so that an empty history afterwards proves that loading a missing file
	// clears it.
	snprintf(console.memoryLines[7], NGameConsole::LINE_SIZE, "%s", "from before");
	console.LoadMemory(folder.File("missing.txt").c_str());
	EXPECT_TRUE(Remembered(console).empty()) << "no file: every line empty";
	// Strings with zero bytes get an explicit length, since construction from a plain literal
	// would stop at the first zero. The last literal is split because "e" is a hex digit and would
	// join the escape before it.
	const std::string garbage[] = {
	    std::string("\0\0\0\0\x01\x02: x", 9),
	    std::string(100000, ':'),
	    "MemoryLine00" + std::string(200000, 'y'),
	    "\xEF\xBB\xBF",
	    std::string("\xFF\xFE\x00M\x00"
	                "e",
	                6),
	};
	for (const std::string& bytes : garbage)
		EXPECT_TRUE(Loaded(bytes).empty()) << bytes.substr(0, 20);
}

TEST_F(ConsoleMemory, AFileThatCannotBeWrittenIsLoggedAndReportedAsFailed)
{
	snprintf(console.memoryLines[23], NGameConsole::LINE_SIZE, "%s", "quit");
	const std::string path = folder.File("no such folder/ConsoleMemory.txt");
	LogCapture log;
	EXPECT_FALSE(console.SaveMemory(path.c_str()));
	EXPECT_NE(log.Text().find("The console history could not be written to \"" + path + "\""),
	          std::string::npos);
}

// A save killed in the middle of its write, or one that runs out of disk, leaves the history that
// was there whole; the next save writes the new one.
TEST_F(ConsoleMemory, AnInterruptedSaveLeavesThePreviousHistory)
{
	const std::string previous = "MemoryLine00: say previous\r\n";
	snprintf(console.memoryLines[23], NGameConsole::LINE_SIZE, "%s", "set Video Fullscreen false");
	// The old file is written again for both ways of stopping, so the second does not depend on
	// what the first left behind.
	for (SaveCut cut : {SaveCut::DiskFull, SaveCut::Killed})
	{
		WriteBytes(Path(), previous);
		EXPECT_TRUE(SaveCutShort(cut, 16, [&] { return console.SaveMemory(Path().c_str()); }));
		EXPECT_EQ(ReadBytes(Path()), previous);
		// A killed process gets no chance to clear up, so the folder's contents are checked after
		// a full disk alone.
		if (cut == SaveCut::DiskFull)
		{
			EXPECT_EQ(FolderNames(folder.Path()), Lines{"ConsoleMemory.txt"})
			    << "a failed write is cleared away";
		}
	}
	// An uncut save must succeed even after the killed one and replace the old history.
	ASSERT_TRUE(console.SaveMemory(Path().c_str()));
	EXPECT_EQ(ReadBytes(Path()), "MemoryLine00: set Video Fullscreen false\r\n");
}
