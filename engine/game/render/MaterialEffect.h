#pragma once

#include "NHashedString.h"

class NMaterial;

// Takes one use of the effect in the renderer's cache (compiled from the file under the name the
// first time) and makes its technique the material's technique for every pass. An effect that is
// missing or lacks the technique leaves the material without one: it draws nothing.
void UseEffect(NMaterial& material, const char* file, NHashedString shaderName, NHashedString technique);
// Gives the use back and forgets the material's techniques; nothing reaches a cache that is gone.
void ReleaseEffect(NMaterial& material, NHashedString shaderName);
