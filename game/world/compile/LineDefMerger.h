#pragma once

#include "HalcyraLineDef.h"
#include "NUtilVector.h"

// Joins collinear runs of compiled faces into long segments. A pass takes each segment in list
// order and extends it by the first segment in list order that starts where it ends, runs the
// same way and has the same type, which leaves the list; passes repeat until one joins nothing.
// Segments are found by start point, direction and type, and a pass only revisits the segments
// the pass before extended, so a region of any size merges in O(n log n) with the same result,
// in the same order, as comparing every pair.
class LineDefMerger
{
public:
	// Segments must have a length.
	static void Merge(NUtilVector<HalcyraLineDef>& lines);
};
