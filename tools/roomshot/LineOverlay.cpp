/*
 * Paints each collision line into the image pixel by pixel, in the colour of its type. A line's
 * direction decides which side of it the pixels fall on, so two lines along the same edge in
 * opposite directions do not cover each other.
 */
#include "LineOverlay.h"

#include <algorithm>
#include <cstdlib>

#include "HalcyraTileType.h"

NColor8 LineOverlay::ColourOf(int lineType)
{
	switch (lineType)
	{
	case TILE_SOLID:
		return NColor8(255, 255, 255, 255);
	case TILE_DEADLY:
		return NColor8(255, 0, 0, 255);
	case TILE_ONE_WAY:
		return NColor8(255, 255, 0, 255);
	case TILE_WATER:
		return NColor8(0, 128, 255, 255);
	case TILE_ICY:
		return NColor8(0, 255, 255, 255);
	case TILE_TOXIC_WATER:
		return NColor8(0, 255, 0, 255);
	case TILE_NO_WALL_HUG:
		return NColor8(255, 0, 255, 255);
	case TILE_SILENT_WALL_HUG:
		return NColor8(255, 128, 0, 255);
	case TILE_WATER_SURFACE:
		return NColor8(0, 0, 255, 255);
	default:
		return NColor8(128, 128, 128, 255);
	}
}

void LineOverlay::Draw(NImage& frame, const NUtilVector<HalcyraLineDef>& lines)
{
	for (const HalcyraLineDef& line : lines)
	{
		const NColor8 colour = ColourOf(line.lineType);
		// Room compilation makes only level and upright lines; each is drawn on the border pixels
		// of the cells on its right-hand side, the side its cell lies on.
		const int dx = (line.x2 > line.x1) - (line.x2 < line.x1);
		const int dy = (line.y2 > line.y1) - (line.y2 < line.y1);
		// A line going right from (0, 16) to (32, 16) fills x 0 to 31 in row 16, below it; the
		// reverse line fills the same columns in row 15. Going down shifts the pixels one column
		// left, going up does not.
		const int acrossX = std::min(-dy, 0);
		const int acrossY = std::min(dx, 0);
		// The end point is left out, and a line of no length draws nothing.
		const int steps = std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1));
		for (int step = 0; step < steps; ++step)
		{
			const int x = line.x1 + dx * step + std::min(dx, 0) + acrossX;
			const int y = line.y1 + dy * step + std::min(dy, 0) + acrossY;
			if (x >= 0 && y >= 0 && x < frame.width && y < frame.height)
				frame.setPixel(x, y, colour);
		}
	}
}
