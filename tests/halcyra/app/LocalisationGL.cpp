/*
 * Starts the game with the string tables of its packs and looks texts up, either straight from the
 * string manager through Lookup or by typing console commands and reading the printed lines. Tests
 * that bring a language of their own write its files before StartGame, since the language in
 * "Config.ini" is taken up at the start. They end the splash before they type, so that its
 * subroutine is out of the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "HalcyraGameFixture.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NLocMgr.h"
#include "NNamedControl.h"
#include "SpeedrunComponent.h"
#include "TestFiles.h"

// The game's string tables as its packs ship them, and the language chosen in "Config.ini": a
// language the list in "Mods/" names, a folder of the per-user "Localization/", and the X-out test.

namespace
{
class LocalisationGL : public HalcyraGameFixture
{
protected:
	// The lines the command printed after its own echo.
	std::vector<std::string> Type(const char* line)
	{
		halcyra->consoleCommand(line);
		const std::vector<std::string> lines = OutputLines(halcyra->console);
		// The search runs backwards to find the latest echo, as "locstats" is typed several times
		// in one test. The base of a reverse iterator points one past its element, so the result
		// starts after the echo. Without an echo it would be the whole output.
		const auto echo = std::find(lines.rbegin(), lines.rend(), std::string("> ") + line);
		return std::vector<std::string>(echo.base(), lines.end());
	}

	// A null section asks for an entry that stands before any section header of the table.
	std::string Lookup(const char* file, const char* section, const char* key)
	{
		return NLocMgr::GetInstance()
		    ->GetString(NHashedString(file), NHashedString(section), NHashedString(key))
		    .GetText();
	}
};

// A failed lookup returns a text with this ending in place of the string, so it can be recognised
// both in a result and inside a log line.
bool NotFound(const std::string& text)
{
	return text.find(" not found]") != std::string::npos;
}
} // namespace

TEST_F(LocalisationGL, EveryStringTheCodeAsksForIsInThePacks)
{
	EnterPlay();
	// This list is kept by hand: a string the code newly asks for is covered only once it is added
	// here.
	const struct
	{
		const char* file;
		const char* section;
		const char* key;
	} keys[] = {
	    {"Startup", nullptr, "Autoglottonym"},
	    {"General", nullptr, "FPS"},
	    {"General", nullptr, "RM_Rec"},
	    {"General", nullptr, "RM_Play"},
	    {"General", nullptr, "Confirm"},
	    {"General", "DialogHints", "Hours"},
	    {"General", "DialogHints", "Minutes"},
	    {"General", "DialogHints", "Seconds"},
	    {"General", "DSoundInitWarnings", "Header"},
	    {"General", "DSoundInitWarnings", "Footer"},
	    {"HalcyraMenus", "PauseMenu", "LastSave"},
	    {"HalcyraMenus", "PauseMenu", "AtCheckpoint"},
	    {"HalcyraMenus", "LeaderboardMenu", "Back"},
	    {"HalcyraMenus", "LeaderboardMenu", "PrevPage"},
	    {"HalcyraMenus", "LeaderboardMenu", "NextPage"},
	    {"HalcyraMenus", "LeaderboardMenu", "PrevMode"},
	    {"HalcyraMenus", "LeaderboardMenu", "NextMode"},
	    {"HalcyraMenus", "LeaderboardMenu", "Title"},
	    {"HalcyraMenus", "LeaderboardMenu", "ModeGlobal"},
	    {"HalcyraMenus", "LeaderboardMenu", "ModeGlobalUser"},
	    {"HalcyraMenus", "LeaderboardMenu", "ModeFriends"},
	    {"HalcyraMenus", "LeaderboardMenu", "NoEntries"},
	    {"HalcyraMenus", "LeaderboardMenu", "Requesting"},
	    {"HalcyraMenus", "LeaderboardMenu", "ConfirmRaceGhost"},
	    {"HalcyraMenus", "LeaderboardMenu", "PersonalBest"},
	    {"HalcyraGame", "Collections", "Overworld"},
	};
	for (const auto& key : keys)
		EXPECT_FALSE(NotFound(Lookup(key.file, key.section, key.key))) << key.file << "." << key.key;
	// Every course's board has a name.
	for (const char* course : SpeedrunComponent::COURSES)
		EXPECT_FALSE(NotFound(Lookup("HalcyraMenus", "Leaderboards", course))) << course;

	// The prompts name the keys and mouse buttons of the default bindings.
	int named = 0;
	for (const NControlGroup* group : NControlConfig::GetInstance()->groups)
	{
		for (const NNamedControl* control : group->controls)
		{
			for (const NDefinedInput& input : control->input)
			{
				// Inputs of other kinds, such as a controller's, are passed over and not counted.
				const bool keyOrMouse =
				    input.kind == NDefinedInput::Kind_Button && (input.source == NDefinedInput::Button_Key ||
				                                                 input.source == NDefinedInput::Button_Mouse);
				if (!keyOrMouse)
					continue;
				NHashedString section, name;
				bool glyph = false;
				input.GetDisplayString(section, name, glyph);
				const std::string text =
				    NLocMgr::GetInstance()->GetString(NHashedString("Input"), section, name).GetText();
				EXPECT_FALSE(NotFound(text)) << group->name.getString() << "." << control->name.getString();
				++named;
			}
		}
	}
	// Guards against the loops passing because they found no bindings to check.
	EXPECT_GT(named, 20);
	EXPECT_EQ(Lookup("Input", "Keyboard", "QELT_Key82"), "Up");
}

TEST_F(LocalisationGL, TheFirstFramesLogNoMissingString)
{
	// Logging has to be on, since the log is where the test looks for missing strings.
	StartGame("DoLogging: true\r\nShowFPS: true\r\n");
	EndSplash();
	UseSteadyFrames();
	for (int frame = 0; frame < 10; ++frame)
		halcyra->RunFrame();
	for (const std::string& line : LogLines("Quintarra"))
		EXPECT_FALSE(NotFound(line)) << line;
}

// One language of each kind, chosen in "Config.ini" and then from the console.
TEST_F(LocalisationGL, TheChosenLanguageIsReadAndReportedByTheConsole)
{
	const std::string mods = "Mods/";
	// The list maps the language name to a file prefix, so for Parrot the table "General" is read
	// from "Parrot_General.txt".
	WriteUserFile(mods, "Halcyra Language List.ini", "[Prefixes]\nParrot=Parrot_\n", "Quintarra");
	WriteUserFile(mods, "Parrot_Startup.txt", "Autoglottonym=Squawk\n", "Quintarra");
	WriteUserFile(mods, "Parrot_General.txt", "FPS=Flaps\n", "Quintarra");
	// Pirate is in no list: the folder's name is the language's name, and its files are named
	// after the tables without a prefix.
	std::filesystem::create_directories(QuintarraFolder() + "Localization/Pirate");
	WriteBytes(QuintarraFolder() + "Localization/Pirate/Startup.txt", "Autoglottonym=Arr\n");
	StartGame("Language: Parrot\r\n");
	EndSplash();
	// The null language keeps the one from "Config.ini". The last number is how many strings the
	// language itself supplies: two for Parrot, one for Pirate. Pirate has no "FPS", so the
	// shipped text shows through. The X-out test supplies none and masks the shipped texts letter
	// by letter, "English" becoming seven X's.
	const struct
	{
		const char* language;
		const char* name;
		const char* fps;
		int present;
	} cases[] = {
	    {nullptr, "Squawk", "Flaps", 2},
	    {"Pirate", "Arr", "FPS", 1},
	    {"xxx", "XXXXXXX", "XXX", 0},
	    {"Parrot", "Squawk", "Flaps", 2},
	};
	for (const auto& c : cases)
	{
		if (c.language)
			Type((std::string("set Language ") + c.language).c_str());
		const std::vector<std::string> stats = Type("locstats");
		// Stops here on any other count, because stats[0] is read next.
		ASSERT_EQ(stats.size(), 4u) << c.name << testing::PrintToString(stats);
		EXPECT_EQ(stats[0], std::string("Current language: ") + c.name);
		int shipped = 0, present = 0;
		NLocMgr::GetInstance()->GetLocPercent(shipped, present);
		EXPECT_EQ(present, c.present) << c.name;
		// Without strings of its own, as in the X-out test, a language must report a shipped count
		// of zero as well.
		EXPECT_EQ(shipped > 0, c.present > 0) << c.name;
		EXPECT_EQ(Lookup("General", nullptr, "FPS"), c.fps) << c.name;
	}
}

TEST_F(LocalisationGL, TheXOutTestMasksFromTheStart)
{
	// Written in capitals here and in small letters in the test above; both must choose the X-out
	// test.
	StartGame("Language: XXX\r\n");
	EndSplash();
	EXPECT_EQ(Type("locstats")[0], "Current language: XXXXXXX");
	EXPECT_EQ(Lookup("Input", "Keyboard", "QELT_Key44"), "XXXXX");
}

TEST_F(LocalisationGL, DumpStringsCopiesEveryShippedTableIntoTheEnglishFolder)
{
	EnterPlay();
	const std::vector<std::string> lines = Type("dumpstrings");
	const std::string folder = QuintarraFolder() + "Localization/English/";
	const std::vector<std::string> files = FolderNames(folder);
	for (const char* file :
	     {"Startup.txt", "General.txt", "Input.txt", "EngineControls.txt", "Menus.txt", "Controls.txt",
	      "HalcyraMenus.txt", "HalcyraGame.txt", "RandomPowerups.txt", "KRV_Strings.txt"})
	{
		EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
		// Cuts off the four characters of ".txt", so "General.txt" gives the table name "General".
		const std::string table = std::string(file).substr(0, std::string(file).size() - 4);
		// The message is expected with a single slash before the file name, so the one that ends
		// the folder is dropped and one is added back.
		EXPECT_NE(std::find(lines.begin(), lines.end(),
		                    "String table \"" + table + "\" dumped to " +
		                        folder.substr(0, folder.size() - 1) + "/" + file),
		          lines.end())
		    << file;
	}
	EXPECT_NE(ReadBytes(folder + "Startup.txt").find("Autoglottonym=English"), std::string::npos);

	// The dump is no language of its own.
	NUtilVector<NString> languages;
	// The dump has just made a folder under "Localization/", where a folder normally counts as a
	// language. It must be left out, and no other language was set up here, so the list stays
	// empty.
	NLocMgr::GetInstance()->EnumerateAvailableLanguages(languages);
	EXPECT_EQ(languages.count, 0u);
}
