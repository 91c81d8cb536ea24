// The least SDL2 + GL program that shows the game's first window: the same title, size, flags and
// context profile as the game at its default preferences (a desktop-sized window over the whole
// screen), one cleared frame presented. bench_StartupFrame starts it beside the game.
#include <SDL.h>
#include <GL/gl.h>

int main(int, char**)
{
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_DisplayMode desktop{};
	if (SDL_GetCurrentDisplayMode(0, &desktop) != 0)
		return 1;
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
	SDL_Window* window =
	    SDL_CreateWindow("Quintarra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w, desktop.h,
	                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP);
	if (!window)
		return 1;
	SDL_GLContext context = SDL_GL_CreateContext(window);
	if (!context)
		return 1;
	glViewport(0, 0, desktop.w, desktop.h);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	SDL_GL_SwapWindow(window);
	SDL_GL_DeleteContext(context);
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}
