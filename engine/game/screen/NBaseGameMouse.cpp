#include "NBaseGame.h"

#include <SDL.h>

#include <algorithm>

#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NMat4.h"
#include "NWindowSub.h"

namespace
{
const float QUARTER_TURN = 1.5707964f;
} // namespace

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

// The cursor is released to the user while a keyboard-and-mouse player sees a menu or
// edits; otherwise it is hidden and kept in the window.
void NBaseGame::TryCooperativeLevelChange(bool force)
{
	const bool released = NControlConfig::GetInstance()->primaryDevice == HLD_KeyboardMouse &&
	                      (GamePaused() || GameWantsVisibleMouse());
	if (released == cursorReleased && !force)
	{
		return;
	}
	cursorReleased = released;
	NInputHandler::GetInstance()->ChangeCooperativeLevel(window ? window->window : nullptr, false, true,
	                                                     !cursorReleased);
	UnlockCursor();
	LockCursor(false);
}

void NBaseGame::OnPrimaryDeviceChanged(EHighLevelDevice, EHighLevelDevice)
{
	TryCooperativeLevelChange(false);
}

// SDL learns of a focus change from its event queue: the queue is read first, so a window
// shown a moment ago counts as focused once the system has given it the focus.
bool NBaseGame::AppWndHasFocus()
{
	if (!window)
	{
		return false;
	}
	SDL_PumpEvents();
	return (SDL_GetWindowFlags(window->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Window pixels to game pixels: undo the stretch of a desktop-sized window, then the pixel
// size and the rotation about the screen centre. Without a window, a measured desktop or a
// game area, the answer is the centre of the game.
NVec2 NBaseGame::GetGameMousePos(bool normalised)
{
	const float gameWidth = (float)logicalWidth;
	const float gameHeight = (float)logicalHeight;
	const bool measured = desktopWidth > 0 && desktopHeight > 0 && logicalWidth > 0 && logicalHeight > 0;
	if (!window || !measured)
	{
		return normalised ? NVec2() : NVec2(gameWidth / 2.0f, gameHeight / 2.0f);
	}
	int mouseX = 0;
	int mouseY = 0;
	SDL_GetMouseState(&mouseX, &mouseY);
	NVec2 position((float)mouseX, (float)mouseY);
	const float screenWidth = (float)backBufferWidth;
	const float screenHeight = (float)backBufferHeight;
	if (StretchedToDesktop())
	{
		position.x *= screenWidth / (float)desktopWidth;
		position.y *= screenHeight / (float)desktopHeight;
	}
	const float pixel = std::max(1.0f, PixelSize);
	position = NVec2((position.x - screenWidth / 2.0f) / pixel, (position.y - screenHeight / 2.0f) / pixel);
	position = CreateRotationMatrixZ((float)Tate * -QUARTER_TURN) * position;
	position += NVec2(gameWidth / 2.0f, gameHeight / 2.0f);
	if (normalised)
	{
		position = NVec2((position.x / gameWidth - 0.5f) * 2.0f, (position.y / gameHeight - 0.5f) * -2.0f);
	}
	return position;
}
