#include "NInputHandler.h"

#include <SDL.h>

#include <cstring>

NInputHandler* NInputHandler::Instance = nullptr;

NInputHandler* NInputHandler::GetInstance()
{
	if (!Instance)
	{
		Instance = new NInputHandler();
	}
	return Instance;
}

void NInputHandler::DestroyInstance()
{
	delete Instance;
	Instance = nullptr;
}

bool NInputHandler::InitInputDevices(SDL_Window* window, void*, bool relativeMouse, bool, bool)
{
	ChangeCooperativeLevel(window, relativeMouse, false, relativeMouse);
	return true;
}

void NInputHandler::SelectJoystickByName(SDL_Window*, const char*) {}

void NInputHandler::poll(float, EHighLevelDevice)
{
	previous = current;
	int count = 0;
	const Uint8* keys = SDL_GetKeyboardState(&count);
	const size_t size = sizeof(current.keys);
	std::memset(current.keys, 0, size);
	std::memcpy(current.keys, keys, count < (int)size ? (size_t)count : size);
}

void NInputHandler::ChangeCooperativeLevel(SDL_Window*, bool relativeMouse, bool, bool hideCursor)
{
	SDL_SetRelativeMouseMode(relativeMouse ? SDL_TRUE : SDL_FALSE);
	SDL_ShowCursor(hideCursor ? 0 : 1);
}
