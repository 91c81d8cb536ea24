#pragma once

// Loads the GL entry points for the current context through GLEW. Returns GLEW's
// result, with GLEW_OK also when only the GLX extension query failed: glewInit
// loads the GL entry points before it looks at GLX, and on some X servers the
// current GLX display is not visible at that moment although GL works.
unsigned int LoadGLEntryPoints();
