/*
 * Brings up SDL video, a hidden 64 x 64 OpenGL window and the renderer on it, once per process; a
 * failed step ends the process with SDL's error text.
 */
#include "FuzzRenderer.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

#include "NHashedString.h"
#include "NRenderer.h"
#include "NUtilVector.h"

void FuzzRenderer::Start()
{
	static bool started = false;
	if (started)
		return;
	started = true;
	SDL_Window* window = nullptr;
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
		window = SDL_CreateWindow("fuzz", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
		                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
	int width = 64;
	int height = 64;
	bool unusedA = false;
	bool unusedB = false;
	NUtilVector<NHashedString> warnings;
	// A null window short-circuits the test, so the renderer is not initialised without one.
	if (!window || !NRenderer::GetInstance()->init(window, width, height, unusedA, unusedB, warnings))
	{
		fprintf(stderr, "fuzz: no GL renderer (%s)\n", SDL_GetError());
		abort();
	}
}
