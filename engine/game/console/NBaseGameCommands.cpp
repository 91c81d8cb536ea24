/*
 * Holds the engine's built-in console commands as one constant table and registers each row with
 * the game. RegisterConsoleCommands passes the rows in turn to RegisterConsoleCommand, which files
 * them by name for running and autocompletion. A handler receives the typed name as its first
 * token, so several names can share one function and still behave differently: CC_SetConfig picks
 * set, reset or reset-all by that word.
 */
#include "NBaseGame.h"

#include <iterator>

// The engine's console commands in the order they are registered; names sharing a handler are
// aliases of the first.
namespace
{
struct EngineCommand
{
	const char* name;
	// Shown by autocomplete only; nothing checks a line against it. Brackets mark a word that may
	// be left out, so "[section] variable value" covers both "set a b 1" and "set b 1", and the
	// handler tells them apart by the token count.
	const char* help;
	bool devOnly;
	// Called with the whole line's words, this command's name at index 0, so arguments start at
	// index 1 and each handler must check the count before reading them.
	ConsoleCommandHandler handler;
};

// A new name for CC_SetConfig needs more than a row here: that handler compares the typed word
// with the names it knows and does nothing for another.
const EngineCommand EngineCommands[] = {
    {"quit", "", false, NBaseGame::CC_Quit},
    {"exit", "", false, NBaseGame::CC_Quit},
    {"end", "", false, NBaseGame::CC_Quit},
    {"close", "", false, NBaseGame::CC_Quit},
    {"crash", "", false, NBaseGame::CC_Crash},
    {"softcrash", "", false, NBaseGame::CC_Crash},
    {"hardcrash", "", false, NBaseGame::CC_Crash},
    {"resetrenderer", "", false, NBaseGame::CC_ResetRenderer},
    {"applyvideooptions", "", false, NBaseGame::CC_ApplyVideoOptions},
    {"clear", "", false, NBaseGame::CC_CLS},
    {"cls", "", false, NBaseGame::CC_CLS},
    {"set", "[section] variable value", false, NBaseGame::CC_SetConfig},
    {"unset", "[section] variable", false, NBaseGame::CC_SetConfig},
    {"reset", "[section] variable", false, NBaseGame::CC_SetConfig},
    {"unsetall", "section", false, NBaseGame::CC_SetConfig},
    {"resetall", "section", false, NBaseGame::CC_SetConfig},
    {"show", "[section] variable", false, NBaseGame::CC_ShowConfig},
    {"setres", "width x height", false, NBaseGame::CC_SetRes},
    {"screenshot", "", false, NBaseGame::CC_Screenshot},
    {"hitch", "duration", false, NBaseGame::CC_Hitch},
    {"dumpstrings", "", false, NBaseGame::CC_DumpStrings},
    {"dumpstringtable", "", false, NBaseGame::CC_DumpStrings},
    {"dumpcontent", "", false, NBaseGame::CC_DumpContent},
    {"dumpallcontent", "", false, NBaseGame::CC_DumpContent},
    {"dumprenderinfo", "", false, NBaseGame::CC_DumpRender},
    {"edit", "", false, NBaseGame::CC_Edit},
    {"editmode", "", false, NBaseGame::CC_Edit},
    {"editor", "", false, NBaseGame::CC_Edit},
    {"slomo", "rate", false, NBaseGame::CC_Slomo},
    {"debugname", "[name]", true, NBaseGame::CC_DebugName},
    {"showname", "", false, NBaseGame::CC_ShowName},
    {"clipboard", "copy|paste", false, NBaseGame::CC_Clipboard},
    {"uitest", "", true, NBaseGame::CC_UITest},
    {"testui", "", true, NBaseGame::CC_UITest},
    {"thread", "", false, NBaseGame::CC_Thread},
    {"currentthread", "", false, NBaseGame::CC_Thread},
    {"threads", "", false, NBaseGame::CC_AllThreads},
    {"allthreads", "", false, NBaseGame::CC_AllThreads},
    {"listconfig", "[section]", false, NBaseGame::CC_ListConfig},
    {"listconfigsections", "", false, NBaseGame::CC_ListConfigSections},
    {"listconfigdeltas", "", false, NBaseGame::CC_ListConfigDeltas},
    {"language", "[path]", false, NBaseGame::CC_SetLanguage},
    {"setlanguage", "[path]", false, NBaseGame::CC_SetLanguage},
    {"stringcount", "", false, NBaseGame::CC_StringCount},
    {"fullscreenmode", "", false, NBaseGame::CC_ToggleFullscreenWindowed},
    {"videostats", "", false, NBaseGame::CC_OutputVideoStats},
    {"videotests", "", false, NBaseGame::CC_ListVideoTestCases},
    {"open", "[subfolder]", false, NBaseGame::CC_OpenGameFolder},
    {"goto", "[subfolder]", false, NBaseGame::CC_OpenGameFolder},
    {"folder", "[subfolder]", false, NBaseGame::CC_OpenGameFolder},
    {"files", "[subfolder]", false, NBaseGame::CC_OpenGameFolder},
    {"appdata", "[subfolder]", false, NBaseGame::CC_OpenGameFolder},
    {"config", "", false, NBaseGame::CC_OpenConfigFile},
    {"unlockachievement", "name", true, NBaseGame::CC_UnlockAchievement},
    {"resetachievements", "", true, NBaseGame::CC_ResetAchievements},
    {"displayachievements", "", true, NBaseGame::CC_DisplayAchievements},
    {"platformtests", "", false, NBaseGame::CC_PlatformTests},
    {"outputrendertargets", "", false, NBaseGame::CC_OutputRenderTargets},
    {"version", "", false, NBaseGame::CC_Version},
    {"libconfig", "", false, NBaseGame::CC_ShowLibConfig},
    {"locstats", "", false, NBaseGame::CC_LocStats},
};
// Adding or removing a row stops the build until this number is changed to match. It does not
// catch a repeated name, which would replace the earlier row's entry at registration.
static_assert(std::size(EngineCommands) == 61);
} // namespace

void NBaseGame::RegisterConsoleCommands()
{
	for (const EngineCommand& command : EngineCommands)
	{
		// Entries are stored by name, so running this twice leaves the same table, and a later
		// registration under one of these names replaces the engine's handler, help and flag.
		RegisterConsoleCommand(NHashedString(command.name), command.handler, NString(command.help),
		                       command.devOnly);
	}
}
