/*
 * Creates the SDL window and keeps its size, position and fullscreen mode in step with the video
 * options. The logical and back buffer sizes must be worked out first, since the sizing helpers
 * read them. When options are applied, SetCurrentWindowStyle runs once before the renderer reset
 * and once after it, and it drives ResizeWindow and CenterWindow. These return early until
 * setupWindow has stored a window.
 */
#include "NBaseGame.h"

#include <SDL.h>

#include "NLogTrace.h"
#include "NLogger.h"
#include "NMessageBox.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NWindowSub.h"

const char* NBaseGame::DonationSite = "https://www.brightcairn.example/donate";

void NBaseGame::setupWindow()
{
	LogTrace("setupWindow");
	NLogger::LogFileOnly("Window creation");
	const bool exclusive = Fullscreen && !FullscreenWindowed;
	int width = WidthFullscreen;
	int height = HeightFullscreen;
	// A game that is not fullscreen but whose logical size equals the desktop still takes the
	// fullscreen size here.
	if (!Fullscreen && !EffectivelyFullscreenWindowed())
	{
		width = WidthWindowed;
		height = HeightWindowed;
	}
	else if (!exclusive && StretchedToDesktop())
	{
		width = desktopWidth;
		height = desktopHeight;
	}
	SDL_Window* sdlWindow =
	    SDL_CreateWindow(GetProjectName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
	                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
	if (!sdlWindow)
	{
		ReportWindowFailure();
		return;
	}
	// Stored only once SDL has succeeded, so a null window keeps meaning "no window yet" to the
	// checks in the other methods.
	window = new NWindowSub(sdlWindow);
	if (!exclusive)
	{
		ResizeWindow();
		CenterWindow();
	}
	LockCursor(false);
}

// Without a window nothing can be drawn or read: start-up stops and the loop never runs.
void NBaseGame::ReportWindowFailure()
{
	const char* text = Text("The game window could not be created: %s", SDL_GetError());
	NLogger::Log(text);
	NMessageBox::Show(text, "Error", NMessageBoxStyle_Error);
	startupStopped = true;
	WantsToQuit = true;
}

// Exclusive fullscreen gives false even at desktop size. Outside fullscreen the logical size
// decides, not the back buffer: on a 1920x1080 desktop a 1920x1080 window counts, but with a pixel
// size of 2 its logical size is 960x540 and it does not.
bool NBaseGame::EffectivelyFullscreenWindowed()
{
	if (Fullscreen)
	{
		return FullscreenWindowed;
	}
	return logicalWidth == desktopWidth && logicalHeight == desktopHeight;
}

// The window covers the desktop whatever the back buffer's size.
bool NBaseGame::StretchedToDesktop()
{
	// An unmeasured desktop fails these checks, so callers keep the back buffer size instead of
	// asking SDL for a window of no size.
	return FullscreenWindowedStretch && EffectivelyFullscreenWindowed() && desktopWidth > 0 &&
	       desktopHeight > 0;
}

void NBaseGame::SetCurrentWindowStyle(bool beforeReset)
{
	if (!window)
	{
		return;
	}
	const bool exclusive = Fullscreen && !FullscreenWindowed;
	// Placement waits for the pass after the reset, because ResetRenderer may have cleared
	// Fullscreen by then. Exclusive fullscreen has no position to restore.
	if (!beforeReset && !exclusive)
	{
		int x = 0;
		int y = 0;
		// Read before ResizeWindow, so that the corner test below judges where the window stood
		// before this call changed it.
		SDL_GetWindowPosition(window->window, &x, &y);
		ResizeWindow();
		// A plain window stays where the user put it, unless it sits in the corner.
		if (EffectivelyFullscreenWindowed() || (x == 0 && y == 0))
		{
			CenterWindow();
		}
	}
	LogTrace("SDLDEBUG: Setting fullscreen mode to windowed, maybe?");
	// To SDL, zero flags mean an ordinary window, so this value also takes the window out of
	// either fullscreen mode.
	Uint32 flags = 0;
	if (Fullscreen && FullscreenWindowed)
	{
		flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
		LogTrace("SDLDEBUG: Nope, fullscreen windowed!");
	}
	else if (exclusive)
	{
		flags = SDL_WINDOW_FULLSCREEN;
		LogTrace("SDLDEBUG: Nope, exclusive fullscreen!");
	}
	LogTrace("Additional ResizeWindow() call for SDL because maybe it needs it?");
	// Runs in both passes and before the mode switch, so SDL already holds the new size when the
	// window goes fullscreen.
	ResizeWindow();
	if (SDL_SetWindowFullscreen(window->window, flags) != 0)
	{
		NLogger::Log(Text("The window's fullscreen mode could not be changed: %s", SDL_GetError()));
	}
}

void NBaseGame::ResizeWindow()
{
	if (!window)
	{
		return;
	}
	NLogger::LogFileOnly("Window adjustment (resize)");
	LogTrace("SDLDEBUG: Setting window size.");
	int width = backBufferWidth;
	int height = backBufferHeight;
	if (StretchedToDesktop())
	{
		LogTrace("SDLDEBUG: Setting window size AND we're fullscreen windowed.");
		width = desktopWidth;
		height = desktopHeight;
	}
	LogTrace(Text("SDLDEBUG: Setting window size to %dx%d.", width, height));
	SDL_SetWindowSize(window->window, width, height);
	LockCursor(false);
}

void NBaseGame::CenterWindow()
{
	if (!window)
	{
		return;
	}
	NLogger::LogFileOnly("Window adjustment (center)");
	if (StretchedToDesktop())
	{
		SDL_SetWindowPosition(window->window, 0, 0);
		return;
	}
	// A 1024x768 back buffer on a 1920x1080 desktop lands at 448, 156. One larger than the desktop
	// gets negative coordinates and overhangs both sides equally.
	SDL_SetWindowPosition(window->window, (desktopWidth - backBufferWidth) / 2,
	                      (desktopHeight - backBufferHeight) / 2);
}

void NBaseGame::ActivateWindow(bool flag)
{
	NRenderer* renderer = NRenderer::Instance;
	if (renderer && renderer->initialised)
	{
		LogTrace("(D3DHasBeenInitialized)");
		if (Fullscreen && !FullscreenWindowed && !renderer->deviceLost)
		{
			LogTrace("(ExclusiveFullscreen() && !DeviceLost)");
			LogTrace(
			    "### Resetting in ActivateWindow due to fullscreen and lost device (10/05/2009: possibly "
			    "unnecessary!)");
			// This can end with Fullscreen cleared, when the renderer refuses the exclusive mode.
			ResetRenderer();
		}
	}
	if (!flag)
	{
		// Being activated is having the focus.
		LockCursor(true);
	}
}

void NBaseGame::DeactivateWindow()
{
	UnlockCursor();
}

void NBaseGame::OpenURL(const NString& url)
{
	NLogger::LogFileOnly(Text("Opening URL %s in a new window", url.GetText()));
	// From fullscreen this applies all video options again, renderer reset included; a windowed
	// game is left as it is.
	SwitchToWindowed();
}

void NBaseGame::OpenDonationWindow()
{
	NLogger::LogFileOnly("Opening donation window");
	LogTrace(Text("Opening URL %s in a new window", DonationSite));
	SwitchToWindowed();
}
