#pragma once

#include "NHashedString.h"

// Takes one use of the picture in the texture cache under the name (loaded from the file the first
// time, without a palette). A file that cannot be read is logged; the texture then samples black.
// False for such a file.
bool UseTexture(const char* file, NHashedString name);
// Gives the use back; nothing reaches a cache that is gone.
void ReleaseTexture(NHashedString name);
