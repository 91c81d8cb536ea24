#pragma once

// Name and description of an OpenGL error code, for diagnostics.
const char* GLGetErrorString(unsigned int code);
const char* GLGetErrorDescription(unsigned int code);
