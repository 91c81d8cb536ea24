/*
 * Turns the cell grid of a region's rooms into collision faces. AppendRegion places each room
 * relative to the current one, AppendRoom walks the boundaries between neighbouring cells, and
 * AppendBoundary applies the face rule from both sides, so one boundary adds zero, one or two
 * segments to the caller's list.
 */
#include "RoomFaces.h"

#include "HalcyraRoom.h"
#include "HalcyraWorld.h"

namespace
{
constexpr int CELL = 8;
constexpr int ROOM_WIDTH = (int)HalcyraWorld::ROOM_WIDTH;
constexpr int ROOM_HEIGHT = (int)HalcyraWorld::ROOM_HEIGHT;
static_assert(ROOM_WIDTH == HalcyraRoom::COLUMNS * CELL && ROOM_HEIGHT == HalcyraRoom::ROWS * CELL);

HalcyraLineDef Reversed(HalcyraLineDef face)
{
	return HalcyraLineDef{face.x2, face.y2, face.x1, face.y1, face.lineType};
}
} // namespace

bool RoomFaces::NeedsLineDef(HalcyraTileType own, HalcyraTileType other)
{
	if (own == other)
		return false;
	return own != TILE_EMPTY || other == TILE_WATER || other == TILE_TOXIC_WATER;
}

int RoomFaces::GetLineDefTypeForEdge(HalcyraTileType own, HalcyraTileType other)
{
	return own == TILE_EMPTY && NeedsLineDef(own, other) ? TILE_WATER_SURFACE : own;
}

void RoomFaces::AppendRegion(const HalcyraWorld& world, RECT region, POINT current,
                             NUtilVector<HalcyraLineDef>& lines)
{
	for (int x = region.left; x < region.right; ++x)
	{
		for (int y = region.top; y < region.bottom; ++y)
		{
			// With the current room at x 5, room 6 starts one ROOM_WIDTH to the right and room 4
			// one to the left.
			const POINT origin{(x - current.x) * ROOM_WIDTH, (y - current.y) * ROOM_HEIGHT};
			AppendRoom(world, POINT{x, y}, origin, lines);
		}
	}
}

void RoomFaces::AppendRoom(const HalcyraWorld& world, POINT room, POINT origin,
                           NUtilVector<HalcyraLineDef>& lines)
{
	for (int col = 0; col < HalcyraRoom::COLUMNS; ++col)
	{
		const int left = origin.x + CELL * col;
		// Starting at -1 pairs the cell above the room with row 0, giving y = origin.y; the last
		// pass pairs the bottom row with the cell below.
		for (int j = -1; j < HalcyraRoom::ROWS; ++j)
		{
			const int y = origin.y + CELL * (j + 1);
			AppendBoundary(world.GetCellType(room.x, room.y, col, j),
			               world.GetCellType(room.x, room.y, col, j + 1), false,
			               HalcyraLineDef{left, y, left + CELL, y, 0}, lines);
		}
	}
	for (int row = 0; row < HalcyraRoom::ROWS; ++row)
	{
		const int top = origin.y + CELL * row;
		for (int i = -1; i < HalcyraRoom::COLUMNS; ++i)
		{
			const int x = origin.x + CELL * (i + 1);
			// The segment runs upwards so that b, the right cell, lies on its right-hand side.
			AppendBoundary(world.GetCellType(room.x, room.y, i, row),
			               world.GetCellType(room.x, room.y, i + 1, row), true,
			               HalcyraLineDef{x, top + CELL, x, top, 0}, lines);
		}
	}
}

void RoomFaces::AppendBoundary(int a, int b, bool vertical, HalcyraLineDef face,
                               NUtilVector<HalcyraLineDef>& lines)
{
	if (a == b)
		return;
	const HalcyraTileType upper = (HalcyraTileType)a;
	const HalcyraTileType lower = (HalcyraTileType)b;
	// For a vertical boundary, upper and lower stand for left and right. Water below an empty cell
	// passes both tests: a water face here, then a reversed water surface face for the empty cell.
	if (NeedsLineDef(lower, upper) && !(vertical && lower == TILE_ONE_WAY))
	{
		face.lineType = GetLineDefTypeForEdge(lower, upper);
		lines.push(face);
	}
	if (NeedsLineDef(upper, lower) && upper != TILE_ONE_WAY)
	{
		HalcyraLineDef other = Reversed(face);
		other.lineType = GetLineDefTypeForEdge(upper, lower);
		lines.push(other);
	}
}
