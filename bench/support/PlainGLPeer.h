#pragma once

#include <SDL.h>

// The least GL that draws the game's picture at a window's size, in a context of its own on the
// window: a 256 x 224 picture drawn as a full-screen textured quad into an off-screen target of the
// window's size, that one into a second, and the second into the window, cleared first for the bars
// around the picture, then the swap. It stands beside the engine's frame as what the GL driver
// needs for the same passes, so that the engine's cost reads as a ratio. Made and used on the main
// thread while the engine's context is current; each call leaves it current again.
class PlainGLPeer
{
public:
	static const int PASSES = 3;

	PlainGLPeer(SDL_Window* window, SDL_GLContext engineContext);
	~PlainGLPeer();
	PlainGLPeer(const PlainGLPeer&) = delete;
	PlainGLPeer& operator=(const PlainGLPeer&) = delete;

	// False when the context or the program could not be made.
	bool Ready() const { return program != 0; }
	// One frame at the size, presented; the targets follow the size.
	void Frame(int width, int height);

private:
	void Resize(int width, int height);
	void DrawQuad(unsigned int texture);

	SDL_Window* window;
	SDL_GLContext engineContext;
	SDL_GLContext context = nullptr;
	unsigned int program = 0;
	unsigned int quad = 0;
	unsigned int vertexArray = 0;
	unsigned int picture = 0;
	unsigned int targets[PASSES - 1] = {};
	unsigned int framebuffers[PASSES - 1] = {};
	int width = 0;
	int height = 0;
};
