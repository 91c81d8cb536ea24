#pragma once

#include "NHashedString.h"

class NCachedControlString;

// An interaction prompt: the text naming the input bound to the group's control, in the in-game font
// at scale 1, centred on (x, y) of the 256 x 224 screen (its corner on whole pixels), white over a
// black shadow a pixel down and to the right. Nothing without the in-game font.
void DrawInteractPrompt(NCachedControlString& prompt, NHashedString group, NHashedString control, float x, float y);
