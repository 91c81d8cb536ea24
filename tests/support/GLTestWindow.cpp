/*
 * Opens a hidden window with a GL context step by step, stopping at the first failure with context
 * still null, which is what Valid tests.
 */
#include "GLTestWindow.h"

#include <GL/glew.h>

#include "NGLLoader.h"

GLTestWindow::GLTestWindow(int width, int height)
{
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		return;
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
	window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
							  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
	if (!window)
		return;
	context = SDL_GL_CreateContext(window);
	// Entry points can be loaded only once a context is current. If that fails the context is
	// dropped, so Valid answers false.
	if (context && LoadGLEntryPoints() != GLEW_OK)
	{
		SDL_GL_DeleteContext(context);
		context = nullptr;
	}
}

GLTestWindow::~GLTestWindow()
{
	if (context)
		SDL_GL_DeleteContext(context);
	if (window)
		SDL_DestroyWindow(window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
