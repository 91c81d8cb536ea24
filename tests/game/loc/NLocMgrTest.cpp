/*
 * Checks how the localization manager loads string files, looks a key up in the chosen language
 * and then in the default text, and words the message for a key found in neither. Files are
 * registered first, then the default path is set, which loads the default text, and then a
 * language is chosen. Known languages come from the content sources and other names from the
 * per-user "Localization/" folder, so the fixtures write both places under a temporary core.
 * Further tests cover masking, alterations, statistics, listing and fetching from a language that
 * is not chosen.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "LogCapture.h"
#include "NCore.h"
#include "NFileHelpers.h"
#include "NINIFile.h"
#include "NLocMgr.h"

namespace
{
// A core whose per-user folder is the test's own, removed at the end, and which logs when asked.
class LanguageFolders
{
public:
	// The process id and a running number keep the folders of parallel runs and of several
	// instances apart, as in "loc-test-812-1" and "loc-test-812-2".
	LanguageFolders() : name("loc-test-" + std::to_string(getpid()) + "-" + std::to_string(++made))
	{
		saved = NCore::Instance;
		// The core borrows the text of the name member, which must therefore stay unchanged as
		// long as the core is in use.
		core.name = name.c_str();
		NCore::Instance = &core;
		char path[LOCAL_APP_DATA_PATH_SIZE];
		GetLocalAppDataPath(path, core.name, "Localization/", true);
		root = path;
		// The user path is the whole per-user folder, which the destructor removes; root is the
		// "Localization/" folder in it.
		GetLocalAppDataPath(path, core.name, "", false);
		user = path;
	}

	~LanguageFolders()
	{
		NCore::Instance = saved;
		std::filesystem::remove_all(user);
	}

	// A copy's core would point into the other object's name, and both destructors would remove
	// the same folder.
	LanguageFolders(const LanguageFolders&) = delete;
	LanguageFolders& operator=(const LanguageFolders&) = delete;

	void Write(const std::string& relative, const std::string& text) const
	{
		const std::filesystem::path path = root + relative;
		// Creates the parents as well, so a nested name such as "Elvish/Extra/Menus.txt" can be
		// written in one call.
		std::filesystem::create_directories(path.parent_path());
		WriteBytes(path.string(), text);
	}

	void MakeFolder(const std::string& relative) const
	{
		std::filesystem::create_directories(root + relative);
	}
	// Takes the core back from one installed since, such as a log capture's.
	void Use() { NCore::Instance = &core; }
	void Log(bool on) { core.logs = on; }

	// The "Localization/" folder, with its "/".
	std::string root;

private:
	class NamedCore : public NCore
	{
	public:
		const char* GetLocalAppDataPathName() override { return name; }
		bool DoLogging() override { return logs; }
		const char* name = "";
		bool logs = false;
	};
	static inline int made = 0;
	std::string name;
	std::string user;
	NamedCore core;
	// The core that was installed before, put back by the destructor and not owned.
	NCore* saved;
};

// Copies the names into standard strings, which can be compared and printed as a whole.
std::vector<std::string> Names(const NUtilVector<NString>& names)
{
	std::vector<std::string> out;
	for (const NString& name : names)
		out.push_back(name.GetText());
	return out;
}

// The shipped "Menus" file and a few of its copies: the known language "Parrot" in the content
// sources, and the per-user folder "Pirate".
class LocFiles : public testing::Test
{
protected:
	LocFiles()
	{
		content.Write("Startup.txt", "Autoglottonym=English\n");
		content.Write("Menus.txt", "[Main]\nQuit=Quit\nStay=Stay\nHelp=Help me\n");
		std::filesystem::create_directory(content.Path("Parrot"));
		content.Write("Parrot/Startup.txt", "Autoglottonym=Squawk\n");
		content.Write("Parrot/Menus.txt", "[Main]\nQuit=Squawk off\nStay=Perch\n");
		// A pack copy of the per-user language, which must never be read in its place.
		std::filesystem::create_directory(content.Path("Pirate"));
		content.Write("Pirate/Menus.txt", "[Main]\nQuit=From the packs\n");
		folders.Write("Pirate/Menus.txt", "[Main]\nQuit=Abandon ship\nExtra=Arr\n");
		// The opposite trap to the pack copy above: Parrot is a known language, so this user's
		// file must not be read for it.
		folders.Write("Parrot/Menus.txt", "[Main]\nQuit=From the user's folder\n");
		for (const char* file : {"Startup.txt", "Menus.txt"})
			loc.AddStringFile(file);
		loc.AddKnownLanguage("Parrot", "Parrot/");
		// The files and the table of contents must be in place by now, since these calls load the
		// text. The first loads just the start-up file, the second the rest.
		loc.SetDefaultPath("", true);
		loc.SetDefaultPath("", false);
	}

	std::string Menu(const char* key)
	{
		return loc.GetString(menus, mainSection, NHashedString(key)).GetText();
	}

	// Built first and destroyed last, so its core is installed while the content and the manager
	// are made, and its folder outlasts them.
	LanguageFolders folders;
	ContentFolder content;
	NLocMgr loc;
	const NHashedString menus{"Menus"}, mainSection{"Main"}, startup{"Startup"};
};
} // namespace

TEST(NLocMgr, TableOfContentsKeepsFilesInOrderWithTheirKeys)
{
	NLocMgr loc;
	loc.AddStringFile("Startup.txt");
	loc.AddStringFile("Menus.txt");
	// Registered as an entry of its own: names are not merged, even when they differ just in case.
	loc.AddStringFile("startup.txt");
	loc.AddStringFile("ab");
	ASSERT_EQ(loc.tableOfContents.count, 4u);
	EXPECT_EQ(loc.tableOfContents[0].key, NHashedString("Startup"));
	EXPECT_TRUE(loc.tableOfContents[0].startup);
	EXPECT_EQ(loc.tableOfContents[1].key, NHashedString("Menus"));
	EXPECT_FALSE(loc.tableOfContents[1].startup);
	EXPECT_FALSE(loc.tableOfContents[2].startup) << "the start-up file is named with a capital S";
	// The key is the name without its last four characters, so "Menus.txt" gives "Menus". "ab" has
	// fewer than four and gets an empty key.
	EXPECT_STREQ(loc.tableOfContents[3].key.getString(), "") << "a name shorter than an extension";

	NUtilVector<NString> names;
	// The list must be emptied before it is filled, or five names would come back instead of four.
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
	// Interned names compare without regard to case, so "french" finds the entry that "FRENCH"
	// replaced. Both the shown name and the prefix are the later ones.
	const NLocMgr::KnownLanguageEntry& french = loc.knownLanguages[NHashedString("french")];
	EXPECT_STREQ(french.name.GetText(), "FRENCH");
	EXPECT_STREQ(french.prefix.GetText(), "Loc/Francais/");
}

TEST(NLocMgr, AMissingStringNamesItselfAndStaysReadableInTheXOutTest)
{
	NLocMgr loc;
	ContentFolder content;
	content.Write("Quires.txt", "[Preface]\nQuill=Ink\n");
	loc.AddStringFile("Quires.txt");
	loc.SetDefaultPath("", false);
	// Names no other test interns, so they keep these spellings however the tests are ordered.
	const NHashedString almanac("Almanac"), quires("Quires"), preface("Preface"), quill("Quill");
	// The message tells the two failures apart: the first case names a file that was not loaded,
	// the next two a loaded file without the key.
	const struct
	{
		NHashedString file;
		NHashedString key;
		const char* text;
	} cases[] = {
	    {almanac, quill, "[File Almanac for string Preface.Quill not found]"},
	    {quires, NHashedString("Nib"), "[String Quires.Preface.Nib not found]"},
	    // A key whose name looks like a format is shown as it stands.
	    {quires, NHashedString("%s%n"), "[String Quires.Preface.%s%n not found]"},
	    {quires, quill, "Ink"},
	};
	for (bool xOut : {false, true})
	{
		loc.XOutTest = xOut;
		for (const auto& c : cases)
		{
			const NString text = loc.GetString(c.file, preface, c.key);
			// A message starts with "[" and the one real text, "Ink", does not. Just the real text
			// is masked, to "XXX", so a message can still be read with the test switched on.
			const bool found = text.GetText()[0] != '[';
			EXPECT_STREQ(text.GetText(), xOut && found ? "XXX" : c.text) << c.text << (xOut ? " masked" : "");
		}
	}
}

TEST(NLocMgr, EachMissingStringIsLoggedOnce)
{
	NLocMgr loc;
	LogCapture log;
	const NHashedString ledger("Ledger"), main("Main");
	// Each key is asked for three times, six lookups in total, and must leave one line apiece in
	// the log.
	for (int i = 0; i < 3; ++i)
	{
		loc.GetString(ledger, main, NHashedString("Quit"));
		loc.GetString(ledger, main, NHashedString("Stay"));
	}
	const std::string text = log.Text();
	for (const char* line :
	     {"[File Ledger for string Main.Quit not found]", "[File Ledger for string Main.Stay not found]"})
	{
		const size_t first = text.find(line);
		EXPECT_NE(first, std::string::npos) << line;
		// The second search starts one character after the first hit, so it finds just a repeat.
		// With no first hit, npos + 1 wraps to 0 and the whole log is searched again.
		EXPECT_EQ(text.find(line, first + 1), std::string::npos) << line << " again";
	}
}

TEST(NLocMgr, XOutKeepsControlCharactersAndBlanks)
{
	struct Case
	{
		const char* text;
		const char* expected;
	};
	// Masking goes byte by byte: the accented letter is two bytes in UTF-8, so that word of four
	// letters gives five X's. In the fourth case the bytes before 0x80 stay as they are and 0x80
	// becomes an X.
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
	// Starting from -1 shows that the calls write zeros and do not leave the arguments alone. The
	// file is registered but no path was set, so no text is loaded.
	int strings = -1, words = -1, defaultKeys = -1, presentKeys = -1;
	loc.GetDefaultStringStats(strings, words);
	EXPECT_EQ(strings, 0);
	EXPECT_EQ(words, 0);
	// With no default keys the share is 0, not the result of dividing zero by zero.
	EXPECT_EQ(loc.GetLocPercent(defaultKeys, presentKeys), 0.0f);
	EXPECT_EQ(defaultKeys, 0);
	EXPECT_EQ(presentKeys, 0);
}

TEST_F(LocFiles, TheCriticalPhaseReadsOnlyTheStartupFileAndALaterChoiceTheRest)
{
	// A manager of its own, because the fixture's has already been through both phases.
	NLocMgr fresh;
	for (const char* file : {"Startup.txt", "Menus.txt"})
		fresh.AddStringFile(file);
	fresh.AddKnownLanguage("Parrot", "Parrot/");
	fresh.SetDefaultPath("", true);
	const NHashedString name("Autoglottonym"), quit("Quit");
	// A key that stands before the first section header is filed under the empty section name.
	EXPECT_STREQ(fresh.GetString(startup, NHashedString(), name).GetText(), "English")
	    << "a key before sections";
	EXPECT_STREQ(fresh.GetString(menus, mainSection, quit).GetText(),
	             "[File Menus for string Main.Quit not found]");
	// A language chosen in the critical phase loads its start-up file alone. The later call
	// without the flag loads the rest and still ends with two files, so the start-up file is not
	// held twice.
	fresh.SetLocalizedPath("parrot", true);
	EXPECT_STREQ(fresh.GetString(startup, NHashedString(), name).GetText(), "Squawk");
	EXPECT_EQ(fresh.languageStrings.count, 1u) << "the start-up file only";
	fresh.SetDefaultPath("", false);
	fresh.SetLocalizedPath("Parrot", false);
	EXPECT_EQ(fresh.languageStrings.count, 2u) << "the start-up file again, with the rest";
	EXPECT_STREQ(fresh.GetString(menus, mainSection, quit).GetText(), "Squawk off");
}

TEST_F(LocFiles, ALanguageLackingAKeyShowsTheDefaultTextForItAlone)
{
	loc.SetLocalizedPath("Parrot", false);
	EXPECT_TRUE(loc.languageSet);
	EXPECT_EQ(Menu("Quit"), "Squawk off");
	EXPECT_EQ(Menu("Stay"), "Perch");
	EXPECT_EQ(Menu("Help"), "Help me") << "the key the language lacks";
	EXPECT_EQ(Menu("Gone"), "[String Menus.Main.Gone not found]");
	int shipped = 0, present = 0;
	// The share counts the default keys that the language has too. Parrot has the start-up key,
	// Quit and Stay but not Help: 3 of 4.
	EXPECT_FLOAT_EQ(loc.GetLocPercent(shipped, present), 3.0f / 4.0f);
	EXPECT_EQ(shipped, 4) << "the start-up file's one key and the menus' three";
	EXPECT_EQ(present, 3);

	loc.SetLocalizedPath("Pirate", false);
	EXPECT_EQ(Menu("Quit"), "Abandon ship") << "from the user's folder, not the packs";
	EXPECT_EQ(Menu("Extra"), "Arr") << "a key of the language alone";
	// Pirate has just Quit of the four. Its key Extra is not among the default ones and does not
	// raise the share.
	EXPECT_FLOAT_EQ(loc.GetLocPercent(shipped, present), 1.0f / 4.0f);

	// An empty name goes back to the default text: the language's strings are dropped, and the
	// counts are set to 0 rather than left at their last values.
	loc.SetLocalizedPath("", false);
	EXPECT_FALSE(loc.languageSet);
	EXPECT_EQ(loc.languageStrings.count, 0u);
	EXPECT_EQ(loc.GetLocPercent(shipped, present), 0.0f);
	EXPECT_EQ(shipped, 0);
	EXPECT_EQ(Menu("Quit"), "Quit");
}

TEST_F(LocFiles, AStringOutsideEveryDefaultFileIsAMissingFileEvenWithALanguageFile)
{
	folders.Write("Pirate/Ledger.txt", "[Main]\nQuit=Arr\n");
	// Registered after the default text was loaded, and no default copy exists, so the language's
	// file is the one source of this text.
	loc.AddStringFile("Ledger.txt");
	loc.SetLocalizedPath("Pirate", false);
	const NHashedString ledger("Ledger");
	EXPECT_STREQ(loc.GetString(ledger, mainSection, NHashedString("Quit")).GetText(), "Arr");
	// The language has the file but not the key. The message still says the file was not found,
	// because it is the default file that decides the wording.
	EXPECT_STREQ(loc.GetString(ledger, mainSection, NHashedString("Stay")).GetText(),
	             "[File Ledger for string Main.Stay not found]");
	bool inLanguage = false;
	EXPECT_TRUE(loc.HasString(ledger, mainSection, NHashedString("Quit"), inLanguage));
	EXPECT_TRUE(inLanguage);
	// The flag was true after the call before, so this also shows that a failed search resets it.
	EXPECT_FALSE(loc.HasString(ledger, mainSection, NHashedString("Stay"), inLanguage));
	EXPECT_FALSE(inLanguage);
}

TEST_F(LocFiles, AKnownLanguageReadsThePacksAndAnyOtherOnlyItsOwnFolder)
{
	// A known name in another case is the known language.
	loc.SetLocalizedPath("PARROT", false);
	EXPECT_EQ(Menu("Quit"), "Squawk off");
	// Names that would leave "Localization/" read nothing at all, neither on disk nor in the packs.
	folders.Write("Elvish/Extra/Menus.txt", "[Main]\nQuit=Namarie\n");
	// A name is refused for a ".." part or a leading "/", even where the path would lead back to
	// an existing folder, as "../Localization/Pirate" does. A nested name is accepted. "Klingon"
	// is a proper name with no folder, so it shows the default text without a complaint in the
	// log.
	const struct
	{
		const char* name;
		const char* quit;
	} cases[] = {
	    {"Elvish/Extra", "Namarie"},
	    {"../Localization/Pirate", "Quit"},
	    {"Pirate/../Pirate", "Quit"},
	    {"/etc", "Quit"},
	    {"..", "Quit"},
	    {"Klingon", "Quit"},
	    {"Elvish/Extra/../../Pirate", "Quit"},
	};
	for (const auto& c : cases)
	{
		LogCapture log;
		// The log capture has put its own core in place, so the folder's core must come back
		// before the language is set, or the user's folder would not be found.
		folders.Use();
		folders.Log(true);
		loc.SetLocalizedPath(c.name, false);
		EXPECT_EQ(Menu("Quit"), c.quit) << c.name;
		// The requested name is kept even when it was refused or has no folder.
		EXPECT_STREQ(loc.language.GetText(), c.name);
		// A refused name shows the default "Quit" and logs the complaint. "Klingon" shows the same
		// text but logs none, so it is excluded by name.
		const bool refused = std::string(c.quit) == "Quit" && std::string(c.name) != "Klingon";
		EXPECT_EQ(log.Text().find("names no folder under Localization/") != std::string::npos, refused)
		    << c.name << ": " << log.Text();
	}
}

TEST_F(LocFiles, AnAlterationReplacesInTheLoadedTextAndOnlyThere)
{
	loc.SetLocalizedPath("Parrot", false);
	const NHashedString help("Help"), stay("Stay");
	// The flag tells whether the default file's copy was altered. For Stay, "ch" occurs just in
	// the language's "Perch", which becomes "Perk" while the answer is false. "St" occurs just in
	// the default "Stay", so the answer is true and the shown text remains "Perk". A search that
	// finds nothing keeps the earlier alteration, as "zz" does with "Yelp me".
	const struct
	{
		NHashedString key;
		const char* from;
		const char* to;
		bool altered;
		const char* shown;
	} steps[] = {
	    {help, "e", "3", true, "H3lp m3"},
	    // A second alteration starts again from the loaded text.
	    {help, "H", "Y", true, "Yelp me"},
	    {help, "zz", "Q", false, "Yelp me"},
	    {NHashedString("Gone"), "a", "b", false, "[String Menus.Main.Gone not found]"},
	    // The language's copy changes too, but the answer is the default file's.
	    {stay, "ch", "k", false, "Perk"},
	    {stay, "St", "Gr", true, "Perk"},
	};
	for (const auto& step : steps)
	{
		EXPECT_EQ(loc.AlterString(menus, mainSection, step.key, step.from, step.to), step.altered)
		    << step.from;
		EXPECT_STREQ(loc.GetString(menus, mainSection, step.key).GetText(), step.shown) << step.from;
	}
	loc.ClearAlterations();
	EXPECT_EQ(Menu("Help"), "Help me");
	EXPECT_EQ(Menu("Stay"), "Perch");

	// An alteration alone is no string.
	bool inLanguage = true;
	// Writes the alteration straight into the language's file, which has no Help of its own. The
	// altered text is shown, yet HasString finds the key in the default file and reports it as not
	// in the language.
	loc.languageStrings[menus]->Alterations[mainSection][help] = "Squawk";
	EXPECT_EQ(Menu("Help"), "Squawk");
	EXPECT_TRUE(loc.HasString(menus, mainSection, help, inLanguage));
	EXPECT_FALSE(inLanguage);
	EXPECT_FALSE(loc.HasString(NHashedString("Nope"), mainSection, help, inLanguage));
	EXPECT_TRUE(loc.HasString(menus, mainSection, stay, inLanguage));
	EXPECT_TRUE(inLanguage);
}

TEST(NLocMgr, TheJewellersPriceIsNeverAltered)
{
	ContentFolder content;
	content.Write("KRV_Strings.txt", "[NPC (Jeweller)]\nString0011=100 gems\nString0012=100 gems\n");
	NLocMgr loc;
	loc.AddStringFile("KRV_Strings.txt");
	loc.SetDefaultPath("", false);
	const NHashedString file("KRV_Strings"), section("NPC (Jeweller)");
	// This one key refuses the change and keeps its "100 gems"; its neighbour in the same section,
	// with the same text, becomes "5 gems".
	EXPECT_FALSE(loc.AlterString(file, section, NHashedString("String0011"), "100", "5"));
	EXPECT_TRUE(loc.AlterString(file, section, NHashedString("String0012"), "100", "5"));
	EXPECT_STREQ(loc.GetString(file, section, NHashedString("String0011")).GetText(), "100 gems");
	EXPECT_STREQ(loc.GetString(file, section, NHashedString("String0012")).GetText(), "5 gems");
}

TEST_F(LocFiles, TheDefaultTextIsCountedInStringsAndWords)
{
	content.Write("Menus.txt", "[Main]\nA=one  two\nB=three\\nfour\nC=five\n\nD= \n[Other]\nE=six seven\n");
	// The file was rewritten after the fixture loaded it, so the text must be loaded again, and
	// the old three keys must not be counted with the new ones.
	loc.SetDefaultPath("", false);
	int strings = 0, words = 0;
	loc.GetDefaultStringStats(strings, words);
	EXPECT_EQ(strings, 6) << "with the start-up file's name";
	// In order: "English", "one  two", "three\nfour", "five", a blank and "six seven", which makes
	// 7. A double space adds no word, and a blank value counts as a string but not as a word.
	EXPECT_EQ(words, 1 + 2 + 1 + 1 + 0 + 2) << "an escaped line break is no break";
}

TEST_F(LocFiles, AvailableLanguagesAreTheKnownThenTheUsersFoldersOfOtherNames)
{
	// These two differ from "Pirate" and "English" just in case, and neither may appear in the
	// list.
	folders.MakeFolder("pirate");
	folders.MakeFolder("english");
	folders.MakeFolder("Elvish/Extra");
	NUtilVector<NString> names;
	names.push(NString("stale"));
	// Makes Pirate a known language, so its user's folders in either spelling are left out and the
	// name is listed once.
	loc.AddKnownLanguage("Pirate", "Pirate/");
	loc.EnumerateAvailableLanguages(names);
	std::vector<std::string> listed = Names(names);
	ASSERT_EQ(listed.size(), 4u) << testing::PrintToString(listed);
	// The known ones come in the order of their interned names.
	std::sort(listed.begin(), listed.begin() + 2);
	EXPECT_EQ(listed, (std::vector<std::string>{"Parrot", "Pirate", "Elvish", "Elvish/Extra"}));
}

// Links back to a parent are listed as folders but never entered.
TEST_F(LocFiles, LinksBackToAParentEndTheListing)
{
	folders.MakeFolder("Elvish/Extra");
	// A link's target is relative to the folder that holds it, so both links lead back to
	// "Elvish". Following either would list the same folders without end.
	std::filesystem::create_directory_symlink("..", folders.root + "Elvish/Extra/up");
	std::filesystem::create_directory_symlink("../Elvish", folders.root + "Elvish/loop");
	NUtilVector<NString> names;
	loc.EnumerateAvailableLanguages(names);
	// Each folder is followed by what is inside it before its next neighbour. Parrot's user folder
	// adds no second entry, as the known name is already there.
	EXPECT_EQ(Names(names), (std::vector<std::string>{"Parrot", "Elvish", "Elvish/Extra", "Elvish/Extra/up",
	                                                  "Elvish/loop", "Pirate"}));
}

TEST_F(LocFiles, AnotherLanguagesStringsAreFetchedWithoutChoosingIt)
{
	content.Write("Ledger.txt", "[Main]\nQuit=Leave\n");
	loc.AddStringFile("Ledger.txt");
	loc.SetDefaultPath("", false);
	loc.SetLocalizedPath("Pirate", false);
	NUtilVector<NLocKey> keys;
	const NHashedString ledger("Ledger"), none;
	for (NLocKey key : {NLocKey{startup, none, NHashedString("Autoglottonym")},
	                    NLocKey{menus, mainSection, NHashedString("Quit")},
	                    NLocKey{menus, mainSection, NHashedString("Help")},
	                    NLocKey{menus, mainSection, NHashedString("Gone")},
	                    NLocKey{NHashedString("Nowhere"), mainSection, NHashedString("Quit")},
	                    NLocKey{ledger, mainSection, NHashedString("Quit")}})
		keys.push(key);
	const NUtilVector<NString> texts = loc.RequestLocalizedStrings(NString("Parrot"), keys);
	// The answers come in the order of the keys. A key that Parrot lacks gets the default text, as
	// Help does, and so does Ledger, a file Parrot does not have. Where the default has nothing
	// either, the answer is an empty string and not the message that GetString gives.
	EXPECT_EQ(Names(texts), (std::vector<std::string>{"Squawk", "Squawk off", "Help me", "", "", "Leave"}));
	EXPECT_STREQ(loc.language.GetText(), "Pirate") << "the chosen language stays";
	EXPECT_EQ(Menu("Quit"), "Abandon ship");
}
