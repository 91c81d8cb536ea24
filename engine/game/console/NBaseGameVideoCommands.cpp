/*
 * Runs the console commands that change or report the window, the video options and the renderer.
 * The handlers share one signature and act on the game's instance or the renderer's, keeping no
 * state of their own. Only the resolution command reads its tokens: it joins them into one text,
 * scans that for two numbers and passes them on with the game's other options unchanged. The rest
 * set a flag, ask the game or renderer to act, or print lines to the console.
 */
#include "NBaseGame.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "NRenderer.h"
#include "NStringMgr.h"
#include "NWindowSub.h"

// The console commands of the window, the video options and the renderer.
namespace
{
const char* Enabled(bool on)
{
	return on ? "enabled" : "disabled";
}

// The decimal number at text; digits beyond what a window could use stop adding to it, so a long
// run of them still reads as too large instead of overflowing.
int ReadNumber(const char* text)
{
	// Text without a leading digit gives 0. A value equal to the limit still takes one more digit,
	// so the result is at most ten times MAX_WINDOW_SIZE plus 9.
	int value = 0;
	for (; *text >= '0' && *text <= '9'; ++text)
	{
		if (value <= NBaseGame::MAX_WINDOW_SIZE)
			value = value * 10 + (*text - '0');
	}
	return value;
}

// The words after the command, each after one blank, cut to 64 bytes.
void JoinArguments(NUtilVector<char*>& tokens, NBaseGame::CommandText& joined)
{
	joined[0] = 0;
	size_t used = 0;
	for (unsigned int i = 1; i < tokens.count && used < sizeof(joined) - 1; ++i)
	{
		const int written = snprintf(joined + used, sizeof(joined) - used, " %s", tokens[i]);
		// snprintf returns the length it wanted, not what fitted, so the clamp keeps the next
		// offset and the remaining size inside the buffer. "setres 1280 720" becomes " 1280 720".
		used = std::min(used + (size_t)written, sizeof(joined) - 1);
	}
}

// The width, then a separator (an "x" straight after the width, or blanks), then the height;
// scanning stops once both are read, whatever follows. Sizes no window can have are refused.
bool ScanResolution(const char* text, int& width, int& height)
{
	bool widthFound = false;
	bool separatorSeen = false;
	bool heightFound = false;
	for (const char* c = text; *c && !(separatorSeen && widthFound && heightFound); ++c)
	{
		// isspace needs a value that is not negative, and 0xD7 would not match a signed char.
		const unsigned char byte = (unsigned char)*c;
		if (std::isspace(byte))
		{
			// Blanks separate only once the width is known, so the blank JoinArguments puts in
			// front changes nothing.
			separatorSeen = separatorSeen || widthFound;
		}
		else if (byte >= '0' && byte <= '9')
		{
			// A number is read whole at its first digit; its other digits come through here and
			// match neither case. In " 1280x720" the 1 gives 1280, the 2, 8 and 0 are passed over,
			// the x separates and the 7 gives 720, which ends the loop.
			if (!separatorSeen && !widthFound)
			{
				width = ReadNumber(c);
				widthFound = true;
			}
			else if (separatorSeen && !heightFound)
			{
				height = ReadNumber(c);
				heightFound = true;
			}
		}
		else if ((byte == 'x' || byte == 'X' || byte == 0xD7) && !separatorSeen)
		{
			// After a blank this is already set, so the x in "1280 x 720" is refused; a leading x
			// leaves the width unfound and fails at the end.
			separatorSeen = true;
		}
		else
		{
			return false;
		}
	}
	return separatorSeen && widthFound && heightFound && NBaseGame::UsableWindowSize(width, height);
}
} // namespace

void NBaseGame::CC_ResetRenderer(NUtilVector<char*>&, void*)
{
	NBaseGame* game = GetInstance();
	NRenderer* renderer = NRenderer::Instance;
	if (!renderer || !renderer->initialised)
		return;
	// Kept apart from the flag passed to reset, which the call may clear; comparing the two shows
	// whether exclusive mode was lost, and then the game resets the renderer itself. The copies
	// also keep the game's own settings as they were.
	const bool exclusiveRequested = game->Fullscreen && !game->FullscreenWindowed;
	bool vsync = game->VSync;
	bool exclusive = exclusiveRequested;
	renderer->reset(game->window ? game->window->window : nullptr, game->backBufferWidth,
	                game->backBufferHeight, vsync, exclusive);
	if (exclusiveRequested && !exclusive)
		game->ResetRenderer();
}

void NBaseGame::CC_ApplyVideoOptions(NUtilVector<char*>&, void*)
{
	GetInstance()->ApplyAllVideoOptions();
}

void NBaseGame::CC_SetRes(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		GetInstance()->console.ConsoleLog("\"setres\" command requires dimensions of the form \"1280x720\"");
		return;
	}
	CommandText joined;
	JoinArguments(tokens, joined);
	int width = 0;
	int height = 0;
	if (!ScanResolution(joined, width, height))
	{
		GetInstance()->console.ConsoleLog(
		    Text("resolution \"%s\" not parsed. syntax is \"1280x720\"", tokens[1]));
		return;
	}
	NBaseGame* game = GetInstance();
	game->SetAllVideoOptions(width, height, game->VSync, game->Fullscreen, game->FullscreenWindowed,
	                         game->FullscreenWindowedStretch, game->FXAA, game->Tate);
}

void NBaseGame::CC_Screenshot(NUtilVector<char*>&, void*)
{
	GetInstance()->StageScreenshot();
}

void NBaseGame::CC_ToggleFullscreenWindowed(NUtilVector<char*>&, void*)
{
	NBaseGame* game = GetInstance();
	// ApplyAllVideoOptions gets no arguments, so the flag has to change before the call.
	game->FullscreenWindowed = !game->FullscreenWindowed;
	game->console.ConsoleLog(Text("Fullscreen windowed mode: %s", Enabled(game->FullscreenWindowed)));
	game->ApplyAllVideoOptions();
}

void NBaseGame::CC_OutputVideoStats(NUtilVector<char*>&, void*)
{
	NBaseGame* game = GetInstance();
	// The sizes start at zero, so a failed display query or a missing window prints as 0x0. Only
	// display 0 is asked.
	SDL_DisplayMode monitor{};
	SDL_GetCurrentDisplayMode(0, &monitor);
	int clientWidth = 0;
	int clientHeight = 0;
	if (game->window && game->window->window)
		SDL_GetWindowSize(game->window->window, &clientWidth, &clientHeight);
	NGameConsole& console = game->console;
	console.ConsoleLog(Text("Cached desktop dimensions are %dx%d.", game->desktopWidth, game->desktopHeight));
	console.ConsoleLog(Text("Current monitor dimensions are %dx%d.", monitor.w, monitor.h));
	console.ConsoleLog(Text("Current window client dimensions are %dx%d.", clientWidth, clientHeight));
	console.ConsoleLog(Text("Current game dimensions are %dx%d.", game->logicalWidth, game->logicalHeight));
	console.ConsoleLog(
	    Text("Fullscreen game dimensions are %dx%d.", game->WidthFullscreen, game->HeightFullscreen));
	console.ConsoleLog(
	    Text("Windowed game dimensions are %dx%d.", game->WidthWindowed, game->HeightWindowed));
	console.ConsoleLog(Text("Fullscreen is %s.", Enabled(game->Fullscreen)));
	console.ConsoleLog(Text("Fullscreen mode is %s.", game->FullscreenWindowed ? "windowed" : "exclusive"));
	console.ConsoleLog(
	    Text("Fullscreen windowed stretching is %s.", Enabled(game->FullscreenWindowedStretch)));
	console.ConsoleLog(Text("Anti-aliasing quality is %d.", game->FXAA));
	console.ConsoleLog(Text("VSync is %s.", Enabled(game->VSync)));
	console.ConsoleLog(Text("Aspect ratio is %f.", game->logicalAspect));
	// Tate counts quarter turns: 1 prints 90 and 3 prints 270.
	console.ConsoleLog(Text("Tate is %d degrees clockwise.", game->Tate * 90));
	console.ConsoleLog(Text("Window is %s.", game->windowMaximized ? "maximized" : "not maximized"));
}

void NBaseGame::CC_ListVideoTestCases(NUtilVector<char*>&, void*)
{
	NGameConsole& console = GetInstance()->console;
	// Each way out of the game is tried from each kind of window.
	auto fromEveryWindow = [&console](const char* test)
	{
		console.ConsoleLog(test);
		console.ConsoleLog("    A. From window.");
		console.ConsoleLog("    B. From exclusive fullscreen.");
		console.ConsoleLog("    C. From windowed fullscreen.");
	};
	console.ConsoleLog("Repeat each test on every OS from XP SP2 to Windows 7:");
	console.ConsoleLog("1. Alt+Enter to toggle to and from fullscreen.");
	console.ConsoleLog("    A. In exclusive fullscreen mode.");
	console.ConsoleLog("    B. In windowed fullscreen mode.");
	fromEveryWindow("2. Windows key to escape game.");
	fromEveryWindow("3. Alt+Tab to escape game.");
	console.ConsoleLog("4. Minimize window.");
	fromEveryWindow("5. Win+L to lock screen.");
	fromEveryWindow("6. Ctrl+Alt+Del to lock screen.");
}

void NBaseGame::CC_OutputRenderTargets(NUtilVector<char*>&, void*)
{
	// Only raises a flag on the renderer; without a renderer the command does nothing.
	if (NRenderer* renderer = NRenderer::Instance)
		renderer->outputRenderTargets = true;
}
