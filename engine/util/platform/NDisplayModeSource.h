#pragma once

#include <SDL.h>

// Where display modes come from: SDL's video displays unless another source is
// installed (tests do, since SDL's dummy driver reports a single mode).
class NDisplayModeSource
{
public:
	virtual ~NDisplayModeSource() = default;

	virtual int GetNumVideoDisplays();
	virtual int GetNumDisplayModes(int display);
	virtual void GetDisplayMode(int display, int index, SDL_DisplayMode& mode);

	// The installed source, or the SDL one.
	static NDisplayModeSource* GetInstance();
	// Installs a source the caller keeps owning (null: SDL again); returns the previous one.
	static NDisplayModeSource* SetInstance(NDisplayModeSource* source);

private:
	static NDisplayModeSource* Instance;
};
