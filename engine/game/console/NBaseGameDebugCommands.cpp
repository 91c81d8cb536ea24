/*
 * Implements the developer commands that report on the running game or disturb it on purpose. Each
 * handler is called with the line's words, checks that a needed argument is there, then works on
 * the game instance or one of the engine's singletons and logs the outcome to the console. Some
 * change state that lasts beyond the command: the slow-motion rate, the overriding computer name
 * and the achievements. CC_Hitch blocks its caller until the asked time has passed.
 */
#include "NBaseGame.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

#include "MenuNavigation.h"
#include "NDefaultTextEntryMenu.h"
#include "NFileHelpers.h"
#include "NHashedStringTable.h"
#include "NMenuMgr.h"
#include "NSteamworks.h"
#include "NStringMgr.h"
#include "NThreadTagger.h"

// The console commands for developers: the game's flow, timing, identity, threads, the interned
// names, the platform, the build and the online service.

void NBaseGame::CC_Quit(NUtilVector<char*>&, void*)
{
	GetInstance()->QuitGame();
}

void NBaseGame::CC_Crash(NUtilVector<char*>& tokens, void*)
{
	NBaseGame* game = GetInstance();
	// Pushed around the call so that the name is in place while Crash builds its report. Each push
	// here and in Crash has its pop, in reverse order, which leaves the stack as it was before the
	// command.
	game->PushExceptionString(NHashedString("FakeCrash"));
	game->Crash(strcasecmp(tokens[0], "HardCrash") == 0);
	game->PopExceptionString();
}

// Both kinds of crash are the same here, and neither makes a real fault: the test shows what the
// crash report would say.
void NBaseGame::Crash(bool)
{
	PushExceptionString(NHashedString("DerefNullInt"));
	char report[1024];
	// Must run between the push and the pop, while both test names are still on the stack.
	PopulateUnhandledExceptionString(report, sizeof(report));
	console.ConsoleLog(report);
	PopExceptionString();
}

void NBaseGame::CC_CLS(NUtilVector<char*>&, void*)
{
	GetInstance()->console.ClearMemory();
}

// A stall of the main thread, for seeing how the frame loop takes a long frame.
void NBaseGame::CC_Hitch(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		GetInstance()->console.ConsoleLog("\"hitch\" command requires variable duration");
		return;
	}
	const float duration = std::strtof(tokens[1], nullptr);
	// strtof gives 0 for text that is not a number, and accepts "inf" and "nan". An infinite
	// duration would keep the loop below from ever ending, so such values are turned away along
	// with zero and negatives.
	if (!std::isfinite(duration) || duration <= 0.0f)
		return;
	NTimer stall;
	stall.init();
	// A busy wait: the timer is updated on each pass, since the loop compares the time it holds
	// and would otherwise see no progress.
	do
	{
		stall.update();
	} while (stall.getAbsoluteTime() < duration);
}

void NBaseGame::CC_Slomo(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		GetInstance()->console.ConsoleLog("\"slomo\" command requires value");
		return;
	}
	const float rate = std::strtof(tokens[1], nullptr);
	// Finite positive rates are kept up to 10, and everything else becomes 0: "0.25" stays 0.25,
	// "25" becomes 10, while "-1", "abc" and "inf" all give 0.
	GetInstance()->slowMotion = std::isfinite(rate) && rate > 0.0f ? std::fmin(rate, 10.0f) : 0.0f;
}

void NBaseGame::CC_Edit(NUtilVector<char*>&, void*)
{
	GetInstance()->ToggleEditMode();
}

void NBaseGame::CC_DumpRender(NUtilVector<char*>&, void*) {}

void NBaseGame::CC_DebugName(NUtilVector<char*>& tokens, void*)
{
	NBaseGame* game = GetInstance();
	// Without an argument the override is emptied, and CC_ShowName then goes back to the host
	// name.
	game->computerNameOverride = NString(tokens.count > 1 ? tokens[1] : "");
	game->console.ConsoleLog(Text("Set debug PC name to \"%s\" with hash %s.",
	                              game->computerNameOverride.GetText(), game->GetHashedComputerName()));
}

void NBaseGame::CC_ShowName(NUtilVector<char*>&, void*)
{
	NBaseGame* game = GetInstance();
	// The override wins whenever it has any text. The reference binds to one of the two members,
	// so no string is copied.
	const NString& name =
	    game->computerNameOverride.byteLength > 0 ? game->computerNameOverride : game->hostName;
	game->console.ConsoleLog(Text("PC name is %s.", name.GetText()));
}

// There is no system clipboard: a copy goes nowhere and a paste finds nothing.
void NBaseGame::CC_Clipboard(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		GetInstance()->console.ConsoleLog(
		    "\"clipboard\" command requires action [copy|paste] and optional value if copying");
		return;
	}
	// The second test is for "not copy", so a copy passes both branches and logs nothing, while
	// any word but the two actions gets the error line.
	if (strcasecmp(tokens[1], "paste") == 0)
		GetInstance()->console.ConsoleLog("Clipboard data is: ");
	else if (strcasecmp(tokens[1], "copy") != 0)
		GetInstance()->console.ConsoleLog("\"clipboard\" action must be \"copy\" or \"paste\"");
}

void NBaseGame::CC_UITest(NUtilVector<char*>&, void*)
{
	NGameMenu* menu = GetInstance()->GetTextEntryMenu(false);
	// The game may supply a text entry menu of another type; the cast then gives null and the menu
	// opens with its own header.
	if (NDefaultTextEntryMenu* page = dynamic_cast<NDefaultTextEntryMenu*>(menu))
		page->SetHeaderText(NString("Test Menu"));
	NMenuMgr::GetInstance()->OpenMenu(menu, MenuNavigation_Forward);
}

void NBaseGame::CC_Thread(NUtilVector<char*>&, void*)
{
	GetInstance()->console.ConsoleLog(
	    Text("Current thread is: %s", NThreadTagger::GetInstance()->GetThreadName(0).getString()));
}

void NBaseGame::CC_AllThreads(NUtilVector<char*>&, void*)
{
	// Kept in a local so that the text passed to the format call stays alive until the line is
	// logged.
	const NString details = NThreadTagger::GetInstance()->GetDebugThreadDetails();
	GetInstance()->console.ConsoleLog(Text("All threads are:\n%s", details.GetText()));
}

void NBaseGame::CC_StringCount(NUtilVector<char*>&, void*)
{
	int buckets = 0;
	int entries = 0;
	int shortest = 0;
	int longest = 0;
	float mean = 0.0f;
	float variance = 0.0f;
	float deviation = 0.0f;
	// Fills all seven values by reference, the bucket count before the entry count; the first line
	// logged below takes those two the other way round.
	NHashedStringTable::GetInstance()->ReportStats(buckets, entries, shortest, longest, mean, variance,
	                                               deviation);
	NGameConsole& console = GetInstance()->console;
	console.ConsoleLog(Text("The hashed string table contains %d strings across %d rows.", entries, buckets));
	console.ConsoleLog(Text("Min: %d", shortest));
	console.ConsoleLog(Text("Max: %d", longest));
	console.ConsoleLog(Text("Mean: %f", mean));
	console.ConsoleLog(Text("Variance: %f", variance));
	console.ConsoleLog(Text("Standard deviation: %f", deviation));
}

void NBaseGame::CC_PlatformTests(NUtilVector<char*>&, void*)
{
	NGameConsole& console = GetInstance()->console;
	// The cast matches the argument to %d, which expects an int; size_t is wider on 64-bit
	// platforms. The sizes logged depend on the target: long, for one, is 8 bytes on 64-bit Linux.
	auto size = [&console](const char* type, size_t bytes)
	{ console.ConsoleLog(Text("sizeof(%s): %d", type, (int)bytes)); };
	size("int", sizeof(int));
	size("short", sizeof(short));
	size("long", sizeof(long));
	size("long long", sizeof(long long));
	size("float", sizeof(float));
	size("double", sizeof(double));
	size("long double", sizeof(long double));
	size("char", sizeof(char));
	size("wchar_t", sizeof(wchar_t));
	size("bool", sizeof(bool));
	size("void*", sizeof(void*));
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, GetInstance()->GetLocalAppDataPathName(), nullptr, false);
	console.ConsoleLog(Text("Game data path: %s", path));
}

void NBaseGame::CC_Version(NUtilVector<char*>&, void*)
{
	char version[VERSION_TEXT_SIZE];
	GetInstance()->GetProjectVersionIdentifier(version);
	GetInstance()->console.ConsoleLog(version);
}

void NBaseGame::CC_ShowLibConfig(NUtilVector<char*>&, void*)
{
	GetInstance()->console.ConsoleLog(GetInstance()->GetCompleteConfigString());
}

void NBaseGame::CC_UnlockAchievement(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		GetInstance()->console.ConsoleLog("\"unlockachievement\" command requires achievement name");
		return;
	}
	const bool unlocked = NSteamworks::GetInstance()->SetAchievement(NHashedString(tokens[1]));
	// Both formats take the name as their single argument, so one call serves either outcome.
	GetInstance()->console.ConsoleLog(
	    Text(unlocked ? "Achievement \"%s\" unlocked." : "Achievement \"%s\" not unlocked.", tokens[1]));
}

void NBaseGame::CC_ResetAchievements(NUtilVector<char*>&, void*)
{
	NSteamworks::GetInstance()->ResetAchievements();
}

void NBaseGame::CC_DisplayAchievements(NUtilVector<char*>&, void*)
{
	NUtilVector<NString> lines;
	NSteamworks::GetInstance()->GetDebugDisplayLines(lines);
	// With no lines to show, the command logs nothing, as it prints no heading.
	for (const NString& line : lines)
		GetInstance()->console.ConsoleLog(line.GetText());
}
