/*
 * Builds a quad mesh for the scaled screen size. Construction and ResolutionChanged both go
 * through CreateBuffers, which frees the old buffers before making new ones.
 */
#include "NResSensQuad.h"

#include <SDL.h>

#include "NBaseGame.h"
#include "MeshBuffers.h"
#include "NMaterialInterface.h"
#include "NPrimGen.h"
#include "NWindowSub.h"

NResSensQuad::NResSensQuad() : NResSensQuad(1.0f, 1.0f, false) {}

NResSensQuad::NResSensQuad(float sx, float sy, bool windowSized)
    : scaleX(sx), scaleY(sy), useWindowSize(windowSized)
{
	CreateBuffers(LogicalScreenWidth(), LogicalScreenHeight());
}

NResSensQuad::~NResSensQuad()
{
	DestroyBuffers();
	delete material;
}

void NResSensQuad::CreateBuffers(int width, int height)
{
	DestroyBuffers();
	NBaseGame* game = RunningGame();
	if (useWindowSize && game && game->window)
	{
		// Overwrites both arguments, so the logical size passed in counts only while there is no
		// window. The scales apply to either size.
		SDL_GetWindowSize(game->window->window, &width, &height);
	}
	NPrimGen::CreateFullscreenQuad(*this, ScaleX(width), ScaleY(height), false);
}

void NResSensQuad::DestroyBuffers()
{
	FreeMeshBuffers(*this);
}

void NResSensQuad::ResolutionChanged(int width, int height)
{
	CreateBuffers(width, height);
}

int NResSensQuad::ScaleX(int value) const
{
	// Truncates toward zero: 101 at a scale of 0.5 gives 50.
	return (int)(value * scaleX);
}

int NResSensQuad::ScaleY(int value) const
{
	return (int)(value * scaleY);
}
