/*
 * Lists, opens and closes joysticks through SDL. Listing opens each device briefly to note its
 * name and instance id, and opening one later searches for that id again, because SDL's device
 * indexes shift as devices come and go. CreateAvailableEnumedJoystick and UnassignJoystick keep
 * the selection, the controller mode and the two static handles in step.
 */
#include "NInputHandler.h"

#include <SDL.h>
#include <strings.h>

#include <cstdio>

#include "NLogTrace.h"
#include "NLogger.h"

SDL_Joystick* NInputHandler::sJoystick = nullptr;
SDL_GameController* NInputHandler::sGameController = nullptr;

JoystickEnumResult NInputHandler::EnumJoysticks()
{
	LogTrace("EnumJoysticks");
	JoystickEnumResult found;
	const int devices = SDL_NumJoysticks();
	for (int device = 0; device < devices; ++device)
	{
		SDL_Joystick* joystick = SDL_JoystickOpen(device);
		if (!joystick)
		{
			// A skipped device makes list positions differ from SDL's indexes: if device 0 fails
			// to open, device 1 becomes entry 0.
			continue;
		}
		const char* name = SDL_JoystickName(joystick);
		AvailableEnumedJoystick entry;
		entry.name = NHashedString(name ? name : "");
		entry.isGameController = SDL_IsGameController(device) == SDL_TRUE;
		entry.instanceId = SDL_JoystickInstanceID(joystick);
		found.push(entry);
		// SDL counts the opens of a device, so this does not close one that is also open as the
		// selection.
		SDL_JoystickClose(joystick);
	}
	return found;
}

void NInputHandler::CreateAvailableEnumedJoystick(SDL_Window*, int index)
{
	if (index < 0 || index >= (int)availableJoysticks.count)
	{
		UnassignJoystick();
		return;
	}
	const AvailableEnumedJoystick& entry = availableJoysticks[index];
	// With both handles null from here, the check below judges this attempt alone.
	CloseDevices();
	const int device = DeviceIndexOf(entry);
	if (device >= 0 && entry.isGameController)
	{
		sGameController = SDL_GameControllerOpen(device);
	}
	else if (device >= 0)
	{
		sJoystick = SDL_JoystickOpen(device);
	}
	if (!sGameController && !sJoystick)
	{
		// Selecting it anyway would show controller prompts for a device that reads nothing.
		char line[512];
		snprintf(line, sizeof(line), "Could not open joystick \"%s\": %s", entry.name.getString(),
		         device >= 0 ? SDL_GetError() : "no longer attached");
		NLogger::Log(line);
		// Closing alone would leave the earlier selection and controller mode standing.
		UnassignJoystick();
		return;
	}
	selectedJoystick = index;
	controllerMode = entry.isGameController;
}

int NInputHandler::DeviceIndexOf(const AvailableEnumedJoystick& entry)
{
	const int devices = SDL_NumJoysticks();
	for (int device = 0; device < devices; ++device)
	{
		// SDL gives a replugged device a new instance id, so its old entry finds nothing until the
		// joysticks are listed again.
		if (SDL_JoystickGetDeviceInstanceID(device) == entry.instanceId)
		{
			return device;
		}
	}
	return -1;
}

void NInputHandler::SelectJoystickByName(SDL_Window* window, const char* name)
{
	if (!name || !*name)
	{
		return;
	}
	for (unsigned int i = 0; i < availableJoysticks.count; ++i)
	{
		if (strcasecmp(availableJoysticks[i].name.getString(), name) == 0)
		{
			CreateAvailableEnumedJoystick(window, (int)i);
			return;
		}
	}
}

void NInputHandler::UnassignJoystick()
{
	selectedJoystick = -1;
	controllerMode = false;
	CloseDevices();
}

void NInputHandler::CloseDevices()
{
	// Once SDL's joystick or controller subsystem has shut down it has closed its
	// devices itself, and the pointers only need forgetting.
	if (sJoystick && SDL_WasInit(SDL_INIT_JOYSTICK))
	{
		SDL_JoystickClose(sJoystick);
	}
	if (sGameController && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
	{
		SDL_GameControllerClose(sGameController);
	}
	// Forgetting both handles makes a repeated call harmless.
	sJoystick = nullptr;
	sGameController = nullptr;
}

NHashedString NInputHandler::GetSelectedJoystickName() const
{
	if (selectedJoystick < 0 || selectedJoystick >= (int)availableJoysticks.count)
	{
		return NHashedString("");
	}
	return availableJoysticks[selectedJoystick].name;
}
