#pragma once

#include "EPinLocation.h"

// The left and top of a box of the size whose pinned point lies at (x, y), floored to whole
// menu units.
void PlacePinnedBox(EPinLocation pin, float x, float y, float width, float height, float& left, float& top);
// Whether the point lies within the box, edges included.
bool InPinnedBox(float left, float top, float width, float height, float px, float py);
