#pragma once

#include "NVec3.h"

class NEntity;

// Gives the entity what a definition gives a body, through its components' definition reading: a
// spatial component at the position and a collision component whose main box has that half size
// and blocks other shapes or not.
void BuildBoxBody(NEntity& entity, const NVec3& position, const NVec3& halfExtents, bool blocker);
