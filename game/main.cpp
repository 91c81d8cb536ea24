#include <SDL.h>

#include <cstdio>

// Until the application object exists, the game opens its window, shows one
// cleared frame and closes cleanly.
int main(int, char**)
{
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Window* window = SDL_CreateWindow("Halcyra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
										  SDL_WINDOW_OPENGL);
	if (!window)
	{
		std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
		SDL_Quit();
		return 1;
	}
	SDL_GLContext context = SDL_GL_CreateContext(window);
	if (context)
	{
		SDL_GL_SwapWindow(window);
		SDL_Delay(500);
		SDL_GL_DeleteContext(context);
	}
	SDL_DestroyWindow(window);
	SDL_Quit();
	return context ? 0 : 1;
}
