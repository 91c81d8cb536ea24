#pragma once

#include "NHashedString.h"

// The texture name of one of the two composite frames: "Composite Frame 2" for true (the game's
// composite frame toggle), else "Composite Frame 1".
NHashedString CompositeFrameName(bool second);
