#include <benchmark/benchmark.h>

#include <SDL_events.h>

#include <cstdio>
#include <string>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "NBaseGame.h"
#include "NDefaultFont.h"
#include "NInputHandler.h"
#include "NTickableBase.h"
#include "NStreamMgr.h"

// The developer console's work per frame while it is open. No library a user would pick does
// this part of a game's work, so no peer is measured beside it.
//
// BM_ConsoleDraw: one Draw of a full console, 24 output lines of 256 characters, a 64-byte input
// line and ten matches listed below it, into the console font's queue (which the engine's frame
// tick empties, as here); the text is laid out and drawn when the console's pass renders. Needs a
// display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).
//
// BM_ConsoleKeystroke: one typed character and the match rebuild it causes, over the engine's
// command table (61 names, their helps, six developer-only) with a full history whose first words
// order the matches: the line cycles through "s", "se", "set", "setr", "setre", "setres".

namespace
{
// The engine's console commands: name, help, developer-only.
struct EngineCommand
{
	const char* name;
	const char* help;
	bool devOnly;
};

const EngineCommand EngineCommands[] = {
    {"quit", "", false},
    {"exit", "", false},
    {"end", "", false},
    {"close", "", false},
    {"crash", "", false},
    {"softcrash", "", false},
    {"hardcrash", "", false},
    {"resetrenderer", "", false},
    {"applyvideooptions", "", false},
    {"clear", "", false},
    {"cls", "", false},
    {"set", "[section] variable value", false},
    {"unset", "[section] variable", false},
    {"reset", "[section] variable", false},
    {"unsetall", "section", false},
    {"resetall", "section", false},
    {"show", "[section] variable", false},
    {"setres", "width x height", false},
    {"screenshot", "", false},
    {"hitch", "duration", false},
    {"dumpstrings", "", false},
    {"dumpstringtable", "", false},
    {"dumpcontent", "", false},
    {"dumpallcontent", "", false},
    {"dumprenderinfo", "", false},
    {"edit", "", false},
    {"editmode", "", false},
    {"editor", "", false},
    {"slomo", "rate", false},
    {"debugname", "[name]", true},
    {"showname", "", false},
    {"clipboard", "copy|paste", false},
    {"uitest", "", true},
    {"testui", "", true},
    {"thread", "", false},
    {"currentthread", "", false},
    {"threads", "", false},
    {"allthreads", "", false},
    {"listconfig", "[section]", false},
    {"listconfigsections", "", false},
    {"listconfigdeltas", "", false},
    {"language", "[path]", false},
    {"setlanguage", "[path]", false},
    {"stringcount", "", false},
    {"fullscreenmode", "", false},
    {"videostats", "", false},
    {"videotests", "", false},
    {"open", "[subfolder]", false},
    {"goto", "[subfolder]", false},
    {"folder", "[subfolder]", false},
    {"files", "[subfolder]", false},
    {"appdata", "[subfolder]", false},
    {"config", "", false},
    {"unlockachievement", "name", true},
    {"resetachievements", "", true},
    {"displayachievements", "", true},
    {"platformtests", "", false},
    {"outputrendertargets", "", false},
    {"version", "", false},
    {"libconfig", "", false},
    {"locstats", "", false},
};

const char* const History[] = {
    "show DevMode", "set Video VSync false", "setres 1280x720", "slomo 0.5", "screenshot", "listconfig Video",
    "quit"};

void DoNothing(NUtilVector<char*>&, void*) {}

// The engine's application object reading the engine's content as the build makes it.
class ConsoleGame : public NBaseGame
{
public:
	void addStreamSources() override
	{
		NBaseGame::addStreamSources();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
	}
};

void RegisterEngineCommands(NBaseGame& game)
{
	for (const EngineCommand& command : EngineCommands)
		game.RegisterConsoleCommand(NHashedString(command.name), DoNothing, NString(command.help),
		                            command.devOnly);
}

void FillHistory(NGameConsole& console)
{
	for (int i = 0; i < NGameConsole::MEMORY_LINES; ++i)
		snprintf(console.memoryLines[i], NGameConsole::LINE_SIZE, "%s", History[i % (int)std::size(History)]);
}

SDL_TextInputEvent Typed(char c)
{
	SDL_TextInputEvent event = {};
	event.type = SDL_TEXTINPUT;
	event.text[0] = c;
	return event;
}
} // namespace

static void BM_ConsoleDraw(benchmark::State& state)
{
	static BenchApplication application(new ConsoleGame(), "ZELM Base Game",
	                                    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\n"
	                                    "HeightWindowed: 1080\r\nVSync: false\r\n");
	NBaseGame* game = application.game;
	NFont* font = game->GetDefaultConsoleFont();
	if (!application.Drawing() || !font)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	NGameConsole& console = game->console;
	RegisterEngineCommands(*game);
	// Ten matches: the nine engine commands that start with "s" and are not for developers only,
	// and one more.
	game->RegisterConsoleCommand(NHashedString("say"), DoNothing, NString("text"), false);
	console.Toggle();
	for (int line = 0; line < NGameConsole::OUTPUT_LINES; ++line)
		console.ConsoleLog(std::string(256, (char)('a' + line % 26)).c_str());
	console.skipNextText = false;
	console.InputText(Typed('s'));
	console.ReadInput();
	for (int i = 1; i < NGameConsole::INPUT_LIMIT; ++i)
		console.inputLine[i] = 'x';
	console.inputLength = console.cursor = NGameConsole::INPUT_LIMIT;
	if (console.matches.count != 10)
		state.SkipWithError("not ten matches");
	const long before = AllocationCount();
	for (auto _ : state)
	{
		font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
		console.Draw();
	}
	state.counters["allocs_per_draw"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	console.Toggle();
}
BENCHMARK(BM_ConsoleDraw)->Unit(benchmark::kMicrosecond);

static void BM_ConsoleKeystroke(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	RegisterEngineCommands(*game);
	NGameConsole& console = game->console;
	FillHistory(console);
	console.skipNextText = false;
	const char* const word = "setres";
	int typed = 0;
	for (auto _ : state)
	{
		if (typed == 6)
		{
			console.inputLine[0] = 0;
			console.inputLength = console.cursor = typed = 0;
		}
		console.InputText(Typed(word[typed++]));
		console.ReadInput();
		benchmark::DoNotOptimize(console.matches.count);
	}
	state.SetItemsProcessed(state.iterations());
	delete game;
	NCore::Instance = nullptr;
	NInputHandler::DestroyInstance();
}
BENCHMARK(BM_ConsoleKeystroke)->Unit(benchmark::kMicrosecond);
