/*
 * Forwards display queries to SDL unless another source is installed. A single static object is
 * the default, and Instance overrides it only while it is not null.
 */
#include "NDisplayModeSource.h"

NDisplayModeSource* NDisplayModeSource::Instance = nullptr;

int NDisplayModeSource::GetNumVideoDisplays()
{
	return SDL_GetNumVideoDisplays();
}

int NDisplayModeSource::GetNumDisplayModes(int display)
{
	return SDL_GetNumDisplayModes(display);
}

void NDisplayModeSource::GetDisplayMode(int display, int index, SDL_DisplayMode& mode)
{
	SDL_GetDisplayMode(display, index, &mode);
}

NDisplayModeSource* NDisplayModeSource::GetInstance()
{
	static NDisplayModeSource sdl;
	return Instance ? Instance : &sdl;
}

NDisplayModeSource* NDisplayModeSource::SetInstance(NDisplayModeSource* source)
{
	// Taken through GetInstance, so it is the SDL object rather than null when nothing was
	// installed; passing it back to SetInstance restores the earlier behaviour.
	NDisplayModeSource* const previous = GetInstance();
	Instance = source;
	return previous;
}
