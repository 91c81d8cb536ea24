/*
 * Draws fills, borders, patterns, copies and mirrorings straight into a canvas. The recipes hand a
 * function for one pixel to ForEachPixel, whose fixed order Copy and Noise rely on; the mirrors
 * reach it through SwapWithPartners. Nothing is kept between calls, and no bounds are checked.
 */
#include "Recipes.h"

#include <utility>
#include <vector>

#include "NMersenne.h"

namespace
{
// Thresholds of the 4 x 4 ordered-dither matrix.
const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Calls paint(x, y) for every pixel of the area, rows from the top, left to right.
template <class Paint> void ForEachPixel(const Canvas::Area& area, Paint paint)
{
	for (int64_t y = area.y; y < area.y + area.height; ++y)
		for (int64_t x = area.x; x < area.x + area.width; ++x)
			paint(x, y);
}

// Swaps every pixel of the half with its partner pixel.
template <class Partner> void SwapWithPartners(Canvas& canvas, const Canvas::Area& half, Partner partner)
{
	// The half must not hold both pixels of a pair, or they would be swapped twice and end as they
	// began.
	ForEachPixel(half,
	             [&](int64_t x, int64_t y)
	             {
		             const auto [px, py] = partner(x, y);
		             const Canvas::Pixel kept = canvas.Get(x, y);
		             canvas.Set(x, y, canvas.Get(px, py));
		             canvas.Set(px, py, kept);
	             });
}
} // namespace

void Recipes::Fill(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a)
{
	ForEachPixel(area, [&](int64_t x, int64_t y) { canvas.Set(x, y, a); });
}

void Recipes::Outline(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a)
{
	const int64_t right = area.x + area.width - 1;
	const int64_t bottom = area.y + area.height - 1;
	ForEachPixel(area,
	             [&](int64_t x, int64_t y)
	             {
		             if (x == area.x || x == right || y == area.y || y == bottom)
			             canvas.Set(x, y, a);
	             });
}

void Recipes::Checker(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a,
                      const Canvas::Pixel& b, int64_t size)
{
	ForEachPixel(area,
	             [&](int64_t x, int64_t y)
	             {
		             // With size 2, the pixel 3 to the right of the corner and 0 below it is in
		             // square 1 and gets b. Size must be at least 1.
		             const int64_t square = (x - area.x) / size + (y - area.y) / size;
		             canvas.Set(x, y, square % 2 == 0 ? a : b);
	             });
}

void Recipes::Dither(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a, const Canvas::Pixel& b,
                     int64_t level)
{
	// Thresholds run from 0 to 15, so level 0 paints no b, level 16 only b, and level 1 just the
	// pixels whose x and y are multiples of 4.
	ForEachPixel(area, [&](int64_t x, int64_t y) { canvas.Set(x, y, BAYER[y % 4][x % 4] < level ? b : a); });
}

void Recipes::Noise(Canvas& canvas, const Canvas::Area& area, const Canvas::Pixel& a, const Canvas::Pixel& b,
                    int64_t percent, uint32_t seed)
{
	NMersenne random(seed);
	// Each pixel takes one draw, so a change to the visiting order would change the picture a seed
	// gives.
	ForEachPixel(area, [&](int64_t x, int64_t y)
	             { canvas.Set(x, y, random.GetRand(MOST_PERCENT, 0) < percent ? b : a); });
}

void Recipes::Copy(Canvas& canvas, const Canvas::Area& from, int64_t toX, int64_t toY)
{
	std::vector<Canvas::Pixel> pixels;
	// All pixels are read before the first is written, because the two areas may overlap.
	ForEachPixel(from, [&](int64_t x, int64_t y) { pixels.push_back(canvas.Get(x, y)); });
	auto next = pixels.begin();
	ForEachPixel(Canvas::Area{toX, toY, from.width, from.height},
	             [&](int64_t x, int64_t y) { canvas.Set(x, y, *next++); });
}

void Recipes::MirrorX(Canvas& canvas, const Canvas::Area& area)
{
	const int64_t right = area.x + area.width - 1;
	// Halving rounds down: in a width of 5, columns 0 and 1 trade with 4 and 3, and column 2
	// stays.
	SwapWithPartners(canvas, Canvas::Area{area.x, area.y, area.width / 2, area.height},
	                 [&](int64_t x, int64_t y) { return std::pair(right - (x - area.x), y); });
}

void Recipes::MirrorY(Canvas& canvas, const Canvas::Area& area)
{
	const int64_t bottom = area.y + area.height - 1;
	SwapWithPartners(canvas, Canvas::Area{area.x, area.y, area.width, area.height / 2},
	                 [&](int64_t x, int64_t y) { return std::pair(x, bottom - (y - area.y)); });
}
