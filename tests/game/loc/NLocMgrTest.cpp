#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ContentFolder.h"
#include "NLocMgr.h"

TEST(NLocMgr, TableOfContentsKeepsFilesInOrderWithTheirKeys)
{
	NLocMgr loc;
	loc.AddStringFile("Startup.txt");
	loc.AddStringFile("Menus.txt");
	loc.AddStringFile("startup.txt");
	loc.AddStringFile("ab");
	ASSERT_EQ(loc.tableOfContents.count, 4u);
	EXPECT_EQ(loc.tableOfContents[0].key, NHashedString("Startup"));
	EXPECT_TRUE(loc.tableOfContents[0].startup);
	EXPECT_EQ(loc.tableOfContents[1].key, NHashedString("Menus"));
	EXPECT_FALSE(loc.tableOfContents[1].startup);
	EXPECT_FALSE(loc.tableOfContents[2].startup) << "the start-up file is named with a capital S";
	EXPECT_STREQ(loc.tableOfContents[3].key.getString(), "") << "a name shorter than an extension";

	NUtilVector<NString> names;
	names.push(NString("left over"));
	loc.GetTableOfContents(names);
	ASSERT_EQ(names.count, 4u);
	EXPECT_STREQ(names[0].GetText(), "Startup.txt");
	EXPECT_STREQ(names[3].GetText(), "ab");
}

TEST(NLocMgr, ALanguageOfTheSameNameInAnyCaseReplacesTheFirst)
{
	NLocMgr loc;
	loc.AddKnownLanguage("French", "Loc/FR/");
	loc.AddKnownLanguage("german", "Loc/DE/");
	loc.AddKnownLanguage("FRENCH", "Loc/Francais/");
	EXPECT_EQ(loc.knownLanguages.count, 2u);
	const NLocMgr::KnownLanguageEntry& french = loc.knownLanguages[NHashedString("french")];
	EXPECT_STREQ(french.name.GetText(), "FRENCH");
	EXPECT_STREQ(french.prefix.GetText(), "Loc/Francais/");
}

TEST(NLocMgr, ChoosingALanguageKeepsItsName)
{
	NLocMgr loc;
	loc.SetLocalizedPath("Klingon", true);
	EXPECT_STREQ(loc.language.GetText(), "Klingon");
	EXPECT_TRUE(loc.languageSet);
	loc.SetLocalizedPath("", false);
	EXPECT_STREQ(loc.language.GetText(), "");
	EXPECT_FALSE(loc.languageSet);
}

TEST(NLocMgr, AMissingStringNamesItselfAndIsMaskedInTheXOutTest)
{
	NLocMgr loc;
	// Names no other test interns, so they keep these spellings however the tests are ordered.
	const NHashedString almanac("Almanac"), preface("Preface"), quill("Quill");
	EXPECT_STREQ(loc.GetString(almanac, preface, quill).GetText(),
	             "[String Almanac.Preface.Quill not found]");
	// A key whose name looks like a format is shown as it stands.
	EXPECT_STREQ(loc.GetString(almanac, preface, NHashedString("%s%n")).GetText(),
	             "[String Almanac.Preface.%s%n not found]");
	loc.XOutTest = true;
	EXPECT_STREQ(loc.GetString(almanac, preface, quill).GetText(),
	             "XXXXXXX XXXXXXXXXXXXXXXXXXXXX XXX XXXXXX");
}

TEST(NLocMgr, XOutKeepsControlCharactersAndBlanks)
{
	struct Case
	{
		const char* text;
		const char* expected;
	};
	const Case cases[] = {
	    {"Hello, world!", "XXXXXX XXXXXX"},
	    {"a\tb\nc\r\nd", "X\tX\nX\r\nX"},
	    {"caf\xC3\xA9", "XXXXX"},
	    {"\x7F\x81\x8D\x8F\x90\x9D\x80", "\x7F\x81\x8D\x8F\x90\x9DX"},
	    {"", ""},
	};
	for (const Case& c : cases)
		EXPECT_EQ(std::string(NLocMgr::XOut(NString(c.text)).GetText()), c.expected) << c.text;
}

TEST(NLocMgr, StatisticsAreZeroWithoutStringFiles)
{
	NLocMgr loc;
	loc.AddStringFile("Menus.txt");
	int strings = -1, words = -1, defaultKeys = -1, presentKeys = -1;
	loc.GetDefaultStringStats(strings, words);
	EXPECT_EQ(strings, 0);
	EXPECT_EQ(words, 0);
	EXPECT_EQ(loc.GetLocPercent(defaultKeys, presentKeys), 0.0f);
	EXPECT_EQ(defaultKeys, 0);
	EXPECT_EQ(presentKeys, 0);
}

TEST(NLocMgr, AStringComesFromTheChosenLanguageElseTheDefaultFileThroughTheContentSources)
{
	ContentFolder content;
	content.Write("Startup.txt", "Autoglottonym=English\n");
	content.Write("Ledger.txt", "[Main]\nQuit=Quit\nStay=Stay\n");
	std::filesystem::create_directory(content.Path("FR"));
	content.Write("FR/Startup.txt", "Autoglottonym=Fran\xC3\xA7"
	                                "ais\n");
	content.Write("FR/Ledger.txt", "[Main]\nQuit=Quitter\n");
	NLocMgr loc;
	loc.AddStringFile("Startup.txt");
	loc.AddStringFile("Ledger.txt");
	loc.AddKnownLanguage("French", "FR/");
	const NHashedString startup("Startup"), ledger("Ledger"), main("Main"), none;
	const NHashedString quit("Quit"), stay("Stay"), name("Autoglottonym");

	loc.SetDefaultPath("", true);
	EXPECT_STREQ(loc.GetString(startup, none, name).GetText(), "English") << "a key before any section";
	EXPECT_STRNE(loc.GetString(ledger, main, quit).GetText(), "Quit")
	    << "only the start-up file is read in the critical phase";
	loc.SetDefaultPath("", false);
	EXPECT_STREQ(loc.GetString(ledger, main, quit).GetText(), "Quit");

	loc.SetLocalizedPath("french", true);
	EXPECT_STREQ(loc.GetString(startup, none, name).GetText(), "Fran\xC3\xA7"
	                                                           "ais");
	EXPECT_STREQ(loc.GetString(ledger, main, quit).GetText(), "Quit") << "the start-up file only";
	loc.SetLocalizedPath("French", false);
	EXPECT_STREQ(loc.GetString(ledger, main, quit).GetText(), "Quitter");
	EXPECT_STREQ(loc.GetString(ledger, main, stay).GetText(), "Stay") << "a key the language lacks";
	loc.XOutTest = true;
	EXPECT_STREQ(loc.GetString(ledger, main, quit).GetText(), "XXXXXXX");
	loc.XOutTest = false;

	loc.SetLocalizedPath("Klingon", false);
	EXPECT_STREQ(loc.GetString(ledger, main, quit).GetText(), "Quit")
	    << "an unknown language has no files here";
	loc.SetLocalizedPath("", false);
	EXPECT_STREQ(loc.GetString(startup, none, name).GetText(), "English");
}
