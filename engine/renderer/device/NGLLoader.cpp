/*
 * Runs glewInit on the current context and turns one GLX-only failure into success.
 */
#include "NGLLoader.h"

#include <GL/glew.h>

unsigned int LoadGLEntryPoints()
{
	GLenum result = glewInit();
	if (result == GLEW_ERROR_NO_GLX_DISPLAY)
		return GLEW_OK;
	return result;
}
