#pragma once

#include <cstdint>

#include "Canvas.h"

// The drawing recipes of paint sources. Every area lies wholly inside the canvas: the caller has
// checked it, since nothing is clipped.
class Recipes
{
public:
	static constexpr int DITHER_LEVELS = 16;
	static constexpr int MOST_PERCENT = 100;

	static void Fill(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a);
	// The one-pixel border of the area.
	static void Outline(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a);
	// Squares of size x size pixels in turn, a in the area's top-left one.
	static void Checker(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a,
	                    const Canvas::Pixel& b, int64_t size);
	// The 4 x 4 ordered pattern: level pixels of every 16 are b, the others a (level 0 to 16).
	// The pattern is laid from the image's corner, so neighbouring areas join without a seam.
	static void Dither(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a,
	                   const Canvas::Pixel& b, int64_t level);
	// Each pixel, row by row from the top, becomes b with a chance of percent in 100, else a; the
	// draws come from MT19937 seeded with seed, so one seed always gives the same pixels.
	static void Noise(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a,
	                  const Canvas::Pixel& b, int64_t percent, uint32_t seed);
	// The area's pixels, as they were before the copy, to the area of the same size at (toX, toY).
	static void Copy(Canvas& canvas, const Canvas::Area& from, int64_t toX, int64_t toY);
	// The area turned over left to right, or top to bottom, in place.
	static void MirrorX(Canvas& canvas, const Canvas::Area& area);
	static void MirrorY(Canvas& canvas, const Canvas::Area& area);
};
