#include <SDL.h>

#include <cstdio>

#include "NRenderer.h"

// Until the application object exists, the game opens its window through the
// engine's renderer, shows one frame and closes cleanly.
int main(int, char**)
{
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
		return 1;
	}
	int width = 1280;
	int height = 720;
	SDL_Window* window = SDL_CreateWindow("Halcyra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
										  SDL_WINDOW_OPENGL);
	bool started = false;
	if (window)
	{
		NRenderer* renderer = NRenderer::GetInstance();
		bool unusedA = false;
		bool unusedB = false;
		NUtilVector<NHashedString> warnings;
		started = renderer->init(window, width, height, unusedA, unusedB, warnings);
		if (started)
		{
			renderer->Begin();
			renderer->End();
			renderer->Present();
			SDL_Delay(500);
			renderer->deinit();
		}
		delete NRenderer::Instance;
		SDL_DestroyWindow(window);
	}
	else
	{
		std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
	}
	SDL_Quit();
	return started ? 0 : 1;
}
