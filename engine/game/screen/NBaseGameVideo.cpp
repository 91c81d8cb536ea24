#include "NBaseGame.h"

#include <SDL.h>

#include <algorithm>

#include "NLogTrace.h"
#include "NLogger.h"
#include "NMaterialInterface.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NStringMgr.h"
#include "NWindowSub.h"

// Stores every option, derives the logical screen, then brings the window and the renderer
// in line; before a window exists only the first two happen. A size no window can take is
// refused and the stored one kept.
void NBaseGame::SetAllVideoOptions(int width, int height, bool vsync, bool fullscreen,
                                   bool fullscreenWindowed, bool stretch, int fxaa, int tate)
{
	NLogger::LogFileOnly("SetAllVideoOptions() called");
	VSync = vsync;
	Fullscreen = fullscreen;
	FullscreenWindowed = fullscreenWindowed;
	FullscreenWindowedStretch = stretch;
	FXAA = std::clamp(fxaa, 0, 4);
	Tate = tate;
	if (preHUDQuad)
	{
		delete preHUDQuad->material;
		preHUDQuad->material = nullptr;
	}
	if (!UsableWindowSize(width, height))
	{
		NLogger::Log(Text("The window size %dx%d is refused", width, height));
	}
	else if (Fullscreen || (width == desktopWidth && height == desktopHeight))
	{
		// A window made as large as the desktop becomes fullscreen.
		Fullscreen = true;
		WidthFullscreen = width;
		HeightFullscreen = height;
	}
	else
	{
		WidthWindowed = width;
		HeightWindowed = height;
	}
	SetCurrentScreenRes();
	LogTrace("Setting window style on video options applied. (Pre-reset)");
	SetCurrentWindowStyle(true);
	NLogger::LogFileOnly("Resetting renderer (SetAllVideoOptions())");
	ResetRenderer();
	NRenderer* renderer = NRenderer::Instance;
	if (renderer && renderer->initialised)
	{
		SDL_GL_SetSwapInterval(VSync ? 1 : 0);
	}
	LogTrace("Setting window style on video options applied. (Post-reset)");
	SetCurrentWindowStyle(false);
	if (preHUDQuad)
	{
		preHUDQuad->material = GetNewPreHUDPassMaterial();
	}
	LockCursor(false);
}

void NBaseGame::ApplyAllVideoOptions()
{
	SetAllVideoOptions(Fullscreen ? WidthFullscreen : WidthWindowed,
	                   Fullscreen ? HeightFullscreen : HeightWindowed, VSync, Fullscreen, FullscreenWindowed,
	                   FullscreenWindowedStretch, FXAA, Tate);
}

void NBaseGame::SetResolution(int width, int height)
{
	SetAllVideoOptions(width, height, VSync, Fullscreen, FullscreenWindowed, FullscreenWindowedStretch, FXAA,
	                   Tate);
}

void NBaseGame::ToggleFullscreen()
{
	NLogger::LogFileOnly("ToggleFullscreen() called");
	Fullscreen = !Fullscreen;
	ApplyAllVideoOptions();
}

void NBaseGame::SwitchToWindowed()
{
	if (Fullscreen)
	{
		ToggleFullscreen();
	}
}

// The renderer may change the size, the sync and the exclusive request; a refused exclusive
// mode falls back to a window of the same logical size.
void NBaseGame::ResetRenderer()
{
	NRenderer* renderer = NRenderer::Instance;
	if (!renderer || !renderer->initialised)
	{
		return;
	}
	const bool exclusiveRequested = Fullscreen && !FullscreenWindowed;
	bool exclusive = exclusiveRequested;
	renderer->reset(window ? window->window : nullptr, backBufferWidth, backBufferHeight, VSync, exclusive);
	if (exclusiveRequested && !exclusive)
	{
		Fullscreen = false;
		LogTrace("Exclusive fullscreen was rejected. Reverting to logical windowed.");
		SetCurrentWindowStyle(false);
	}
}
