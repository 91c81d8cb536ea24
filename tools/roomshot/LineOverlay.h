#pragma once

#include "HalcyraLineDef.h"
#include "NColor8.h"
#include "NImage.h"
#include "NUtilVector.h"

// Draws compiled collision lines over a frame, one colour per line type, so that a map author sees
// which faces the room has: each line on the edge pixels of the cells it faces for, clipped to the
// frame. Line coordinates are the frame's pixels.
class LineOverlay
{
public:
	static NColor8 ColourOf(int lineType);
	static void Draw(NImage& frame, const NUtilVector<HalcyraLineDef>& lines);
};
