/*
 * Turns the video preferences into window, back buffer and logical sizes, and keeps the renderer
 * and the cursor in step with them. SetAllVideoOptions stores the options, has SetCurrentScreenRes
 * derive the sizes, then resets the renderer with them. TryCooperativeLevelChange records in
 * cursorReleased whether the mouse is free, and LockCursor reads that before it grabs.
 */
#include "NBaseGame.h"

#include <SDL.h>

#include <algorithm>

#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NLogTrace.h"
#include "NLogger.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NWindowSub.h"

void NBaseGame::setupWindow()
{
	LogTrace("setupWindow");
	NLogger::LogFileOnly("Window creation");
	const bool exclusive = Fullscreen && !FullscreenWindowed;
	const bool desktopSized = logicalWidth == desktopWidth && logicalHeight == desktopHeight;
	int width = WidthFullscreen;
	int height = HeightFullscreen;
	// On a 1920x1080 desktop a 1280x720 window takes the windowed pair. A desktop-sized one does
	// not, much as SetAllVideoOptions turns that size into fullscreen.
	if (!exclusive && !Fullscreen && !desktopSized)
	{
		width = WidthWindowed;
		height = HeightWindowed;
	}
	else if (!exclusive && FullscreenWindowedStretch)
	{
		width = desktopWidth;
		height = desktopHeight;
	}
	SDL_Window* sdlWindow = SDL_CreateWindow(GetProjectName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
	                                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
	// window stays null on failure, which is what init and postinit test.
	if (!sdlWindow)
	{
		NLogger::Log(Text("The window could not be created: %s", SDL_GetError()));
		return;
	}
	window = new NWindowSub(sdlWindow);
}

// The chosen size becomes the back buffer and the logical screen, turned a quarter
// when Tate is odd.
void NBaseGame::SetCurrentScreenRes()
{
	int width = Fullscreen ? WidthFullscreen : WidthWindowed;
	int height = Fullscreen ? HeightFullscreen : HeightWindowed;
	backBufferWidth = width;
	backBufferHeight = height;
	// The back buffer keeps the unturned size. 1920x1080 with Tate 1 gives a logical 1080x1920 and
	// an aspect of 0.5625.
	if (Tate % 2 == 1)
	{
		std::swap(width, height);
	}
	logicalWidth = width;
	logicalHeight = height;
	logicalAspect = height != 0 ? (float)width / (float)height : 0.0f;
	OnSetScreenRes();
}

void NBaseGame::SetAllVideoOptions(int width, int height, bool vsync, bool fullscreen, bool fullscreenWindowed,
                                   bool stretch, int fxaa, int tate)
{
	NLogger::LogFileOnly("SetAllVideoOptions() called");
	VSync = vsync;
	Fullscreen = fullscreen;
	FullscreenWindowed = fullscreenWindowed;
	FullscreenWindowedStretch = stretch;
	FXAA = std::clamp(fxaa, 0, 4);
	Tate = tate;
	// A windowed request of exactly the desktop size becomes fullscreen.
	if (!Fullscreen && width == desktopWidth && height == desktopHeight)
	{
		Fullscreen = true;
	}
	// Only the current mode's pair is overwritten, so the other mode keeps its size for a later
	// switch.
	if (Fullscreen)
	{
		WidthFullscreen = width;
		HeightFullscreen = height;
	}
	else
	{
		WidthWindowed = width;
		HeightWindowed = height;
	}
	SetCurrentScreenRes();
	NRenderer* renderer = NRenderer::Instance;
	// Before the renderer is up the options are just stored.
	if (renderer && renderer->initialised)
	{
		ResetRenderer();
		SDL_GL_SetSwapInterval(VSync ? 1 : 0);
	}
}

void NBaseGame::ResetRenderer()
{
	NRenderer* renderer = NRenderer::Instance;
	if (!renderer || !renderer->initialised)
	{
		return;
	}
	bool exclusive = Fullscreen && !FullscreenWindowed;
	renderer->reset(window ? window->window : nullptr, backBufferWidth, backBufferHeight, VSync, exclusive);
}

// Needs a window; both callers check for one first.
void NBaseGame::GrabCursor(bool grab)
{
	SDL_SetWindowGrab(window->window, grab ? SDL_TRUE : SDL_FALSE);
}

void NBaseGame::LockCursor(bool force)
{
	if (!window || !windowShown)
	{
		return;
	}
	// LockCursorPref outranks cursorReleased: with it set, the cursor is confined even while the
	// game shows it.
	if (LockCursorPref || (!cursorReleased && (force || AppWndHasFocus())))
	{
		GrabCursor(true);
	}
}

void NBaseGame::UnlockCursor()
{
	if (window)
	{
		GrabCursor(false);
	}
}

void NBaseGame::TryCooperativeLevelChange(bool force)
{
	const bool released = NControlConfig::GetInstance()->primaryDevice == HLD_KeyboardMouse &&
	                      (GamePaused() || GameWantsVisibleMouse());
	if (released == cursorReleased && !force)
	{
		return;
	}
	// Stored before LockCursor below, which reads it to decide whether to grab again.
	cursorReleased = released;
	NInputHandler::GetInstance()->ChangeCooperativeLevel(window ? window->window : nullptr, false, true,
	                                                     !cursorReleased);
	UnlockCursor();
	LockCursor(false);
}

// The devices passed in are ignored, since the decision reads primaryDevice from NControlConfig.
void NBaseGame::OnPrimaryDeviceChanged(EHighLevelDevice, EHighLevelDevice)
{
	TryCooperativeLevelChange(false);
}

bool NBaseGame::AppWndHasFocus()
{
	return window != nullptr;
}
