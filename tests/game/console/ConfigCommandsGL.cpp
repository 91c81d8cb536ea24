/*
 * Runs the console's config and language commands in a started application and checks both the
 * text they print and the state they change. Commands go through the fixture's Run, whose answer
 * leaves out the echoed line, so an empty list means that the command was silent. Effects are read
 * where they finally land, such as the SDL window's flags, the audio manager or the localisation
 * manager, which shows that the variable's callback ran. Commands within one test share one
 * application, so later expectations build on earlier lines.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"
#include "NAudioMgr.h"
#include "NConfigFile.h"
#include "NLocMgr.h"

namespace
{
using Lines = std::vector<std::string>;

class ConfigCommandsGL : public CommandsFixture
{
protected:
	Uint32 FullscreenFlags()
	{
		// SDL's desktop fullscreen value includes the plain fullscreen bit, so both are masked: 0
		// means windowed, and the desktop value appears only when all its bits are set.
		return SDL_GetWindowFlags(Window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
	}
};

struct MessageCase
{
	const char* line;
	Lines printed;
};

// The unnamed section in the order its variables are registered.
const Lines UnnamedSection = {"ShowInitialSetup", "Language",         "QuickStart",
                              "StartInConsole",   "ShowInitWarnings", "FixedEngineFPS",
                              "FixedGameFPS",     "MinGameFPS",       "FOV",
                              "ShowFPS",          "DemoMode",         "DemoModeHLD",
                              "ScreenshotNumber", "ScreenshotFormat", "DeadlockCheckTime",
                              "DevMode",          "DoLogging",        "OpaqueDialogBoxes"};
} // namespace

TEST_F(ConfigCommandsGL, ChangesPrintNothingAndWrongLinesSayWhatTheyLack)
{
	// The order matters: "set DevMode true" is undone by "unset DevMode", so the later "show
	// DevMode" prints false with no mark. Without a section only the unnamed one is searched,
	// which is why Fullscreen, a Video variable, is not found there. The usage text for "SET"
	// names the command in lower case, while "Unset" comes back as typed.
	const MessageCase cases[] = {
	    {"set Video VSync false", {}},
	    {"set DevMode true", {}},
	    {"set Fullscreen false", {"variable \"Fullscreen\" not found"}},
	    {"set Video Nope 1", {"variable \"[Video].Nope\" not found"}},
	    {"set Video", {"\"set\" command requires optional section name and variable name and value"}},
	    {"SET", {"\"set\" command requires optional section name and variable name and value"}},
	    {"set Video VSync true extra words", {}},
	    {"reset Video VSync", {}},
	    {"unset DevMode", {}},
	    {"reset Fullscreen", {"variable \"Fullscreen\" not found"}},
	    {"unset Audio Nope", {"variable \"[Audio].Nope\" not found"}},
	    {"Unset", {"\"Unset\" command requires variable name"}},
	    {"reset", {"\"reset\" command requires variable name"}},
	    {"resetall Video", {}},
	    {"unsetall", {"\"unsetall\" command requires section name"}},
	    {"resetall", {"\"resetall\" command requires section name"}},
	    {"show DevMode", {"    DevMode: false"}},
	    {"show Video Nope", {"variable \"[Video].Nope\" not found"}},
	    {"show Nope", {"variable \"Nope\" not found"}},
	    {"show", {"\"show\" command requires variable name"}},
	};
	for (const MessageCase& c : cases)
		EXPECT_EQ(Run(c.line), c.printed) << c.line;
}

TEST_F(ConfigCommandsGL, SetAndResetChangeTheVariableThroughItsCallback)
{
	Run("set Video Fullscreen true");
	EXPECT_TRUE(game->Fullscreen);
	EXPECT_EQ(FullscreenFlags(), (Uint32)SDL_WINDOW_FULLSCREEN_DESKTOP) << "the window follows at once";
	Run("set Video Fullscreen false");
	EXPECT_EQ(FullscreenFlags(), 0u);

	Run("set Video BackgroundColor \"0.1, 0.2, 0.3, 1\"");
	EXPECT_EQ(game->BackgroundColor, NVec4(0.1f, 0.2f, 0.3f, 1.0f))
	    << "a quoted value with blanks is one word";

	Run("set Audio MasterVolume 0.25");
	// Asked of the audio manager, not of the game's variable, so it fails if the value is stored
	// but never passed on.
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.25f);
	Run("reset Audio MasterVolume");
	EXPECT_EQ(game->MasterVolume, 0.7f);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetMasterVolume(), 0.7f) << "the audio callback ran";

	// Both values differ from the default of 0, so the checks below can tell that the whole
	// section was reset.
	Run("set Video FXAA 2");
	Run("set Video Tate 1");
	Run("resetall Video");
	EXPECT_EQ(game->FXAA, 0);
	EXPECT_EQ(game->Tate, 0);
}

// Showing a variable reads it: a changed value stays, marked as differing from its default.
TEST_F(ConfigCommandsGL, ShowLeavesTheVariableAsItIs)
{
	Run("set DevMode true");
	EXPECT_EQ(Run("show DevMode"), (Lines{"    DevMode: true* (default: false)"}));
	EXPECT_TRUE(game->DevMode);
	// VSync still has its default, so neither the star nor the default is printed.
	EXPECT_EQ(Run("show Video VSync"), (Lines{"    VSync: true"}));
}

TEST_F(ConfigCommandsGL, ListsGiveSectionsVariablesAndDeltas)
{
	Lines listed = Run("listconfig");
	// One line more than the variables, for the heading. This has to be an ASSERT because the loop
	// below indexes up to that size.
	ASSERT_EQ(listed.size(), UnnamedSection.size() + 1);
	EXPECT_EQ(listed[0], "Variables in config section [NULL] are:");
	// Searching backwards from position 0 can match only at the start, so this checks the indent,
	// name and order and leaves the value open.
	for (size_t i = 0; i < UnnamedSection.size(); ++i)
		EXPECT_EQ(listed[i + 1].rfind("    " + UnnamedSection[i] + ": ", 0), 0u) << listed[i + 1];

	listed = Run("listconfig Audio");
	ASSERT_GE(listed.size(), 2u);
	EXPECT_EQ(listed[0], "Variables in config section [Audio] are:");
	EXPECT_EQ(listed[1], "    MasterVolume: 0.700000");

	Run("set Video FXAA 2");
	// The first three deltas come from the config file written before start-up; only FXAA was
	// changed by a command.
	EXPECT_EQ(Run("listconfigdeltas"),
	          (Lines{"Config deltas are:", "Video.WidthWindowed: 640* (default: 1024)",
	                 "Video.HeightWindowed: 480* (default: 768)", "Video.Fullscreen: false* (default: true)",
	                 "Video.FXAA: 2* (default: 0)"}))
	    << "the fixture's window, then the change";
}

// Naming a section nobody registered adds it, empty, as every lookup of a section does.
TEST_F(ConfigCommandsGL, AnUnknownSectionIsAddedEmpty)
{
	const Lines before = Run("listconfigsections");
	EXPECT_EQ(before.front(), "Config sections are:");
	EXPECT_EQ(Run("listconfig Nowhere"), (Lines{"Variables in config section [Nowhere] are:"}));
	// A failed "show" also adds the section it names, so two new sections are expected at the end
	// of the list, in the order they were first named.
	EXPECT_EQ(Run("show Elsewhere Thing"), (Lines{"variable \"[Elsewhere].Thing\" not found"}));
	Lines after = before;
	after.push_back("    Nowhere");
	after.push_back("    Elsewhere");
	EXPECT_EQ(Run("listconfigsections"), after);
}

TEST_F(ConfigCommandsGL, LanguageSetsThePathOrTheXOutTest)
{
	NLocMgr* loc = NLocMgr::GetInstance();
	Run("language xXx");
	EXPECT_TRUE(loc->XOutTest);
	EXPECT_EQ(std::string(loc->language.GetText()), "");
	// Choosing a language must also switch off the test mode left on by "xXx", and the name must
	// reach both the config variable and the localisation manager.
	Run("setlanguage French");
	EXPECT_FALSE(loc->XOutTest);
	EXPECT_EQ(std::string(game->Language.getString()), "French");
	EXPECT_EQ(std::string(loc->language.GetText()), "French");
	Run("language");
	EXPECT_EQ(std::string(loc->language.GetText()), "");
}
