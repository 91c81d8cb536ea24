/*
 * Checks NINIFile from loading to saving: text becomes Entries by section and name, AlterEntry
 * lays changed values over them for GetEntry, and SaveINIFile writes the entries back. Built makes
 * an object straight from text, and Entry reads one value or a marker for a miss. Files live in a
 * ContentFolder and are loaded either by their disk path or by name through the content sources,
 * as the second argument of LoadINIFile selects. Expected files are put together with the same
 * name comparison and interned spelling that saving uses.
 */
#include "NINIFile.h"
#include "ContentFolder.h"
#include "LogCapture.h"
#include "NINIFileParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

std::string Entry(const NINIFile& ini, const char* section, const char* name)
{
	// GetEntry leaves its output alone on a miss, so this marker comes back for an absent entry
	// and cannot be confused with an empty value.
	NString value("<absent>");
	ini.GetEntry(NHashedString(section), NHashedString(name), value);
	return value.GetText();
}

// Both case flags default to false, which makes names that differ in case the same.
NINIFile Built(const std::string& text, bool sectionCase = false, bool keyCase = false)
{
	NINIFile ini;
	ini.BuildINIFile(text.data(), (int)text.size(), sectionCase, keyCase);
	return ini;
}

TEST(INIFile, RepeatedSectionsMergeAndRepeatedNamesKeepTheLastValue)
{
	ContentFolder content;
	content.Write("merge.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[A]\r\nx=4\r\n");
	NINIFile ini;
	ini.LoadINIFile(content.Path("merge.ini").c_str(), true, false, false);
	// The second [A] joins the first: x is replaced by 4 while y, which it does not mention, keeps
	// 2.
	EXPECT_EQ(ini.Entries.count, 2u);
	EXPECT_EQ(Entry(ini, "A", "x"), "4");
	EXPECT_EQ(Entry(ini, "A", "y"), "2");
	EXPECT_EQ(Entry(ini, "B", "z"), "3");
}

TEST(INIFile, LoadsThroughTheContentSources)
{
	ContentFolder content;
	content.Write("sourced.ini", "top=1\n[S]\nk=v");
	NINIFile ini;
	ini.LoadINIFile("sourced.ini", false, false, false);
	// A pair ahead of the first header is found under a null section.
	EXPECT_EQ(Entry(ini, nullptr, "top"), "1");
	EXPECT_EQ(Entry(ini, "S", "k"), "v");
}

TEST(INIFile, MissingOrEmptyFilesLeaveTheObjectEmpty)
{
	ContentFolder content;
	content.Write("empty.ini", "");
	// Kept in locals because the Load rows hold bare pointers to their characters.
	const std::string emptyPath = content.Path("empty.ini");
	const std::string missingPath = content.Path("missing.ini");
	struct Load
	{
		const char* path;
		bool direct;
	};
	for (Load load :
	     {Load{emptyPath.c_str(), true}, Load{missingPath.c_str(), true}, Load{"empty.ini", false},
	      Load{"missing.ini", false}, Load{"", true}, Load{nullptr, false}})
	{
		NINIFile ini = Built("[Old]\nx=1");
		// The object starts with both an entry and an alteration, so each failed load has to drop
		// the two kinds of state and not merely add nothing.
		ini.AlterEntry(NHashedString("Old"), NHashedString("x"), NString("1"), NString("2"));
		ini.LoadINIFile(load.path, load.direct, false, false);
		EXPECT_EQ(ini.Entries.count, 0u) << (load.path ? load.path : "null");
		EXPECT_EQ(ini.Alterations.count, 0u);
	}
}

// Every name of a text is interned, so a text past the bound is refused unread, from each reader.
TEST(INIFile, ATextLongerThanTheBoundIsRefusedWholeWithALogLine)
{
	ContentFolder content;
	std::string text = "[A]\r\nx=1\r\n";
	// Fills the 10 bytes of text up to exactly MAX_TEXT_BYTES. The semicolons start on a new line
	// and so form one long comment, which leaves x=1 as the sole entry when this text is accepted.
	const std::string atTheBound = text + std::string(NINIFileParser::MAX_TEXT_BYTES - text.size(), ';');
	content.Write("bound.ini", atTheBound);
	content.Write("long.ini", atTheBound + ";");
	// Three ways to hand over a text one byte too long. A null named stands for the disk path,
	// which the loop computes because a pointer to the temporary from Path would not outlive its
	// expression. The last case counts the string's own terminator as the extra byte, so it stays
	// within readable memory.
	const struct
	{
		const char* what;
		std::function<void(NINIFile&)> load;
		const char* named;
	} cases[] = {
	    {"from the content sources", [](NINIFile& ini) { ini.LoadINIFile("long.ini", false, false, false); },
	     "long.ini"},
	    {"from disk",
	     [&](NINIFile& ini) { ini.LoadINIFile(content.Path("long.ini").c_str(), true, false, false); },
	     nullptr},
	    {"built from text",
	     [&](NINIFile& ini)
	     { ini.BuildINIFile(atTheBound.data(), (int)atTheBound.size() + 1, false, false); },
	     "an INI text"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NINIFile ini = Built("[Old]\nx=1");
		LogCapture log;
		c.load(ini);
		EXPECT_EQ(ini.Entries.count, 0u);
		const std::string named = c.named ? c.named : content.Path("long.ini");
		EXPECT_NE(log.Text().find("NINIFile: " + named +
		                          " was refused: its 1048577 bytes are more than 1048576; "
		                          "nothing of it is read"),
		          std::string::npos)
		    << log.Text();
	}
	// The counterpart at exactly the bound, which must still be read.
	NINIFile ini;
	ini.LoadINIFile("bound.ini", false, false, false);
	EXPECT_EQ(Entry(ini, "A", "x"), "1");
}

TEST(INIFile, KeyCaseFlagDecidesWhetherNamesDifferingInCaseAreOne)
{
	const std::string text = "[S]\nMixedKey=1\nmixedkey=2\n[s]\nother=3";
	NINIFile folded = Built(text, false, false);
	EXPECT_EQ(folded.Entries.count, 1u);
	// MixedKey and mixedkey share one slot holding the later 2, and [s] adds other to the same
	// section, which makes two names.
	EXPECT_EQ(folded.Entries[NHashedString("S")].count, 2u);
	EXPECT_EQ(Entry(folded, "S", "MIXEDKEY"), "2");

	NINIFile exact = Built(text, true, true);
	EXPECT_EQ(exact.Entries.count, 2u);
	// Entries stored with their case must be looked up with names made the same way, hence the
	// true here and below.
	NHashedString section("S", true);
	EXPECT_EQ(exact.Entries[section].count, 2u);
	NString value;
	ASSERT_TRUE(exact.GetEntry(section, NHashedString("MixedKey", true), value));
	EXPECT_TRUE(value == "1");
	ASSERT_TRUE(exact.GetEntry(section, NHashedString("mixedkey", true), value));
	EXPECT_TRUE(value == "2");
}

TEST(INIFile, AlterationsShadowGetEntryOnly)
{
	NINIFile ini = Built("[Strings]\nGreeting=Hello NAME, hello NAME");
	NHashedString section("Strings"), name("Greeting");
	// An entry that does not exist cannot be altered, and the call reports that by returning
	// false.
	EXPECT_FALSE(ini.AlterEntry(section, NHashedString("Missing"), NString("x"), NString("y")));
	ASSERT_TRUE(ini.AlterEntry(section, name, NString("NAME"), NString("Ada")));
	EXPECT_EQ(Entry(ini, "Strings", "Greeting"), "Hello Ada, hello Ada");
	EXPECT_TRUE(ini.HasEntry(section, name));
	// Both occurrences are replaced in what GetEntry gives, while the loaded value under Entries
	// stays as it was.
	EXPECT_TRUE(ini.Entries[section][name] == "Hello NAME, hello NAME");

	// A second alteration starts again from the loaded text.
	ASSERT_TRUE(ini.AlterEntry(section, name, NString("hello"), NString("bye")));
	EXPECT_EQ(Entry(ini, "Strings", "Greeting"), "Hello NAME, bye NAME");

	// A find text that does not occur changes nothing, not even the earlier alteration.
	EXPECT_FALSE(ini.AlterEntry(section, name, NString("Ada"), NString("Bob")));
	// An empty find text is refused in the same way.
	EXPECT_FALSE(ini.AlterEntry(section, name, NString(""), NString("Bob")));
	EXPECT_EQ(Entry(ini, "Strings", "Greeting"), "Hello NAME, bye NAME");

	ini.ClearAlterations();
	EXPECT_EQ(Entry(ini, "Strings", "Greeting"), "Hello NAME, hello NAME");
}

TEST(INIFile, GetEntryLeavesTheOutValueAloneOnAMiss)
{
	NINIFile ini = Built("[S]\na=1");
	EXPECT_EQ(Entry(ini, "S", "b"), "<absent>");
	EXPECT_EQ(Entry(ini, "T", "a"), "<absent>");
	EXPECT_FALSE(ini.HasEntry(NHashedString("S"), NHashedString("b")));
	// CreateEntry works for a new name in a known section and, on the next line, for a section
	// that does not exist yet.
	ini.CreateEntry(NHashedString("S"), NHashedString("b"), NString("2"));
	ini.CreateEntry(NHashedString("New"), NHashedString("c"), NString("3"));
	EXPECT_EQ(Entry(ini, "S", "b"), "2");
	EXPECT_EQ(Entry(ini, "New", "c"), "3");
	ini.Clear();
	EXPECT_EQ(Entry(ini, "S", "a"), "<absent>");
}

TEST(INIFile, NullSectionSavesAsBareLines)
{
	ContentFolder content;
	NINIFile ini = Built("first = one\r\nsecond: two words");
	ASSERT_TRUE(ini.SaveINIFile(content.Path("history.txt").c_str()));
	// The file order follows the comparison of NHashedString and not the spelling, so the test
	// asks for it instead of assuming the order of the text.
	const bool firstFirst = NHashedString("first") < NHashedString("second");
	const std::string first = std::string(NHashedString("first").getString()) + ": one\r\n";
	const std::string second = std::string(NHashedString("second").getString()) + ": two words\r\n";
	EXPECT_EQ(ReadBytes(content.Path("history.txt")), firstFirst ? first + second : second + first);
}

TEST(INIFile, SavesSectionsAndNamesInIdOrderAndReadsBackTheSame)
{
	ContentFolder content;
	NINIFile ini = Built("; dropped\r\n[Zeta]\r\nb=2\r\na=1\r\n\r\n[Alpha]\r\nk=v: w\r\n");
	// The altered value must not reach the file: the expected text below still has "v: w".
	ini.AlterEntry(NHashedString("Alpha"), NHashedString("k"), NString("v"), NString("altered"));
	const std::string path = content.Path("saved.ini");
	ASSERT_TRUE(ini.SaveINIFile(path.c_str()));

	// Builds the expected text of one section: the header, then its pairs sorted by the same
	// comparison, each written with ": " whatever separator the source had.
	auto block = [](const char* section, std::vector<std::pair<std::string, std::string>> pairs)
	{
		std::sort(pairs.begin(), pairs.end(),
		          [](const auto& x, const auto& y)
		          { return NHashedString(x.first.c_str()) < NHashedString(y.first.c_str()); });
		// Names are written in the case under which they were first interned.
		std::string text = std::string("[") + NHashedString(section).getString() + "]\r\n";
		for (const auto& pair : pairs)
		{
			text += std::string(NHashedString(pair.first.c_str()).getString()) + ": " + pair.second + "\r\n";
		}
		return text;
	};
	const std::string zeta = block("Zeta", {{"b", "2"}, {"a", "1"}});
	const std::string alpha = block("Alpha", {{"k", "v: w"}});
	const bool zetaFirst = NHashedString("Zeta") < NHashedString("Alpha");
	// A blank line stands between two sections but not after the last one.
	EXPECT_EQ(ReadBytes(path), zetaFirst ? zeta + "\r\n" + alpha : alpha + "\r\n" + zeta);

	NINIFile reread;
	reread.LoadINIFile(path.c_str(), true, false, false);
	// The value holds a colon itself and survives because the line "k: v: w" is split at its first
	// separator.
	EXPECT_EQ(Entry(reread, "Alpha", "k"), "v: w");
	EXPECT_EQ(Entry(reread, "Zeta", "a"), "1");
	EXPECT_EQ(Entry(reread, "Zeta", "b"), "2");
}

TEST(INIFile, SaveReplacesTheOldFileWholeAndLeavesNothingBeside)
{
	ContentFolder content;
	const std::string path = content.Path("Config.ini");
	// The old content is far longer than the 6 bytes written over it, so any remaining tail would
	// show. The folder listing then shows that no helper file is left behind.
	content.Write("Config.ini", std::string(5000, 'x'));
	ASSERT_TRUE(Built("a=1").SaveINIFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), "a: 1\r\n");
	EXPECT_EQ(FolderNames(content.Folder()), std::vector<std::string>{"Config.ini"});
}

TEST(INIFile, SaveIntoAMissingFolderFailsWithoutWriting)
{
	ContentFolder content;
	EXPECT_FALSE(Built("a=1").SaveINIFile(content.Path("no/such/folder/x.ini").c_str()));
	// An empty folder means that the missing parent folders were not created either.
	EXPECT_TRUE(FolderNames(content.Folder()).empty());
}

} // namespace
