#pragma once

#include "NMat4.h"
#include "NVec3.h"

// Takes a unit quad (row vectors) to the rectangle of the 256 x 224 frame from position to
// position + size, in frame pixels, as clip space: the frame's pixels mapped onto -1 to 1.
NMat4 FramePlacement(const NVec3& position, const NVec3& size);
