/*
 * Runs the console commands that write files or open folders and checks the printed lines, the log
 * and what is on disk afterwards. Each string dump test puts source files in the content folder,
 * sets the localisation's list with TableOfContents and then compares the dump folder. The pack
 * test does the same with a pack it builds and registers itself, and the last test follows the
 * logged paths and the window's fullscreen state.
 */
#include <SDL.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"
#include "NLocMgr.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"
#include "TestFiles.h"

namespace
{
using Lines = std::vector<std::string>;

class FileCommandsGL : public CommandsFixture
{
protected:
	static std::string StringFolder() { return UserFolder() + "Localization/English/"; }

	// The localisation knows exactly these string files.
	static void TableOfContents(const Lines& names)
	{
		NLocMgr* loc = NLocMgr::GetInstance();
		// Dropping the names loaded at start-up keeps the engine's own string files out of the
		// dump, so the expected lines can be exact.
		loc->tableOfContents.clear();
		for (const std::string& name : names)
			loc->AddStringFile(name.c_str());
	}
};
} // namespace

TEST_F(FileCommandsGL, DumpStringsCopiesEveryStringFileFound)
{
	WriteContentFile("Ledger.txt", "[Title]\r\nStart: Start\r\n");
	WriteContentFile("ab", "short");
	// mkdir makes one level at a time, so the parent comes first.
	mkdir((UserFolder() + "Localization/").c_str(), 0777);
	mkdir(StringFolder().c_str(), 0777);
	WriteBytes(StringFolder() + "Ledger.txt", "an older dump");
	// "Gone.txt" has no source file. "ab" is shorter than the extension ".txt", so its table name
	// must stay whole while "Ledger.txt" is shown as "Ledger".
	TableOfContents({"Ledger.txt", "Gone.txt", "ab"});
	const Lines expected = {
	    "String table \"Ledger\" dumped to " + StringFolder() + "Ledger.txt",
	    "String table \"ab\" dumped to " + StringFolder() + "ab",
	};
	EXPECT_EQ(Run("dumpstrings"), expected) << "a file no source has is passed over";
	EXPECT_EQ(ReadBytes(StringFolder() + "Ledger.txt"), "[Title]\r\nStart: Start\r\n");
	EXPECT_EQ(ReadBytes(StringFolder() + "ab"), "short");
	EXPECT_EQ(FolderNames(StringFolder()), (Lines{"Ledger.txt", "ab"})) << "no temporary file is left";
}

// Names come from the string files' list: each names a file in the dump folder, never one elsewhere.
TEST_F(FileCommandsGL, DumpStringsWritesOnlyPlainNamesInsideItsFolder)
{
	// The sources really exist, so a missing dump is due to the name and not to an absent file.
	// The backslash is an ordinary character in a POSIX file name, yet the dump refuses it as
	// well.
	mkdir(content.File("sub").c_str(), 0777);
	for (const char* name : {"sub/Inner.txt", "sub\\Inner.txt", "..Sneaky.txt", "Fine.txt"})
		WriteContentFile(name, name);
	TableOfContents({"sub/Inner.txt", "sub\\Inner.txt", "..Sneaky.txt", "Fine.txt"});
	EXPECT_EQ(Run("dumpstrings"), (Lines{"String table \"Fine\" dumped to " + StringFolder() + "Fine.txt"}));
	EXPECT_EQ(FolderNames(StringFolder()), (Lines{"Fine.txt"}));
	EXPECT_EQ(FolderNames(UserFolder() + "Localization/"), (Lines{"English"}));
	EXPECT_TRUE(LogHas("String table sub/Inner.txt not dumped: its name leaves the folder"));
	EXPECT_TRUE(LogHas("String table ..Sneaky.txt not dumped: its name leaves the folder"));
}

TEST_F(FileCommandsGL, AStringFileThatCannotBeWrittenIsSkipped)
{
	WriteContentFile("Blocked.txt", "blocked");
	WriteContentFile("Next.txt", "next");
	mkdir((UserFolder() + "Localization/").c_str(), 0777);
	mkdir(StringFolder().c_str(), 0777);
	// A folder that bears the file's name makes the write fail. "Next.txt" comes after it in the
	// list and shows that the dump carries on.
	mkdir((StringFolder() + "Blocked.txt").c_str(), 0777);
	TableOfContents({"Blocked.txt", "Next.txt"});
	EXPECT_EQ(Run("dumpstrings"), (Lines{"String table \"Next\" dumped to " + StringFolder() + "Next.txt"}));
	EXPECT_TRUE(LogHas("String table Blocked.txt not dumped: " + StringFolder() +
	                   "Blocked.txt could not be written"));
	EXPECT_EQ(ReadBytes(StringFolder() + "Next.txt"), "next");
}

TEST_F(FileCommandsGL, DumpContentWritesOutEveryPack)
{
	const std::string pack = content.File("Test.npk");
	// The explicit length of 3 keeps the leading zero byte, at which a plain C string would end.
	ASSERT_TRUE(
	    PackFixtures::BuildPack(pack, {{"Dumped/One.txt", "one"}, {"Two.bin", std::string("\0\1\2", 3)}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	EXPECT_EQ(Run("dumpallcontent"), (Lines{"Dumping all content...", "...done!"}));
	const std::string dump = UserFolder() + "Content Dump/";
	EXPECT_EQ(ReadBytes(dump + "Dumped/One.txt"), "one");
	EXPECT_EQ(ReadBytes(dump + "Two.bin"), std::string("\0\1\2", 3));
}

// Nothing is opened here: the path is logged and fullscreen left, so the player could reach it.
TEST_F(FileCommandsGL, OpeningAFolderOrTheConfigFileLogsItAndLeavesFullscreen)
{
	// Set and applied first, so that leaving fullscreen is a visible change.
	game->Fullscreen = true;
	game->ApplyAllVideoOptions();
	EXPECT_EQ(Run("goto Screenshots/"), Lines{});
	EXPECT_TRUE(LogHas("Opening URL " + UserFolder() + "Screenshots/ in a new window"));
	EXPECT_FALSE(game->Fullscreen);
	// Asks SDL about the real window, as the game's flag alone would not show that the change was
	// applied.
	EXPECT_EQ(SDL_GetWindowFlags(Window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP), 0u);
	// Without a subfolder the path is the user folder itself.
	EXPECT_EQ(Run("open"), Lines{});
	EXPECT_TRUE(LogHas("Opening URL " + UserFolder() + " in a new window"));
	EXPECT_EQ(Run("config"), Lines{});
	EXPECT_TRUE(LogHas("Opening URL " + UserFolder() + "Config/Config.ini in a new window"));
	EXPECT_FALSE(game->Fullscreen);
}
