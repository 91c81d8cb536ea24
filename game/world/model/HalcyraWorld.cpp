/*
 * Loads a map's rooms and sheet data and answers queries about its tiles. A collision query goes
 * from RoomAt to a cell of one layer, through SheetCellOf to a sheet cell, and on to that sheet's
 * collision grid; empty cells and sheet numbers out of range give type 0. Rooms and sheets are
 * emptied separately, by Reset and ClearMapData, and a failed load leaves its target empty rather
 * than half filled.
 */
#include "HalcyraWorld.h"

#include <algorithm>
#include <climits>

#include "HalcyraMapReader.h"
#include "HalcyraSheetReader.h"
#include "WorldHost.h"

namespace
{
// Steps the room along one axis by whole rooms until the cell lies in 0 .. size - 1: the same as
// stepping one room at a time, at no cost for far-out cells. A room beyond the int range holds at
// its end, where no room exists either.
void WrapAxis(int& room, int& cell, int size)
{
	// Rounds down for negative cells too, where plain division would round toward zero. With size
	// 32, cell -1 gives -1 rooms and cell 31, cell -32 gives -1 and 0, and cell 70 gives 2 and 6.
	const int64_t rooms = cell >= 0 ? cell / size : -((size - 1 - (int64_t)cell) / size);
	cell = (int)((int64_t)cell - rooms * size);
	room = (int)std::clamp<int64_t>((int64_t)room + rooms, INT_MIN, INT_MAX);
}

// A null or empty path names no file.
bool IsGiven(const char* path)
{
	return path && *path;
}

// The host's choice of state, or the default state while no host runs; the world never makes one.
POINT ChosenStateCell(const CustomTile& tile)
{
	if (WorldHost* const host = WorldHost::RunningHost())
		return host->ChooseCustomTileState(tile);
	return tile.StateCell(0);
}

// A cell lies in [start, start + size): computed wide, so no rectangle overflows.
bool WithinSpan(int32_t cell, int32_t start, int32_t size)
{
	// Start 4 with size 3 holds cells 4, 5 and 6; a size of zero or less holds none.
	return start <= cell && (int64_t)cell < (int64_t)start + size;
}
} // namespace

POINT HalcyraWorld::SheetCellOf(const HalcyraTile& tile, const PerPaletteDatum& sheet)
{
	// A negative column turns into a huge unsigned index, so the one comparison with count rejects
	// it as well.
	const unsigned int index = (unsigned int)tile.column;
	switch (tile.kind)
	{
	case HalcyraTile::KIND_PLAIN:
		return POINT{tile.column, tile.row};
	case HalcyraTile::KIND_ANIMATED:
		if (index < sheet.animatedTiles.count && sheet.animatedTiles[index].frames.count > 0)
		{
			const AnimatedTileFrame& first = sheet.animatedTiles[index].frames[0];
			return POINT{first.column, first.row};
		}
		return POINT{-1, -1};
	case HalcyraTile::KIND_CUSTOM:
		return index < sheet.customTiles.count ? ChosenStateCell(sheet.customTiles[index]) : POINT{-1, -1};
	default:
		// CellTypeOf turns empty cells away first, so a missing room's cell never reaches this
		// answer through it.
		return POINT{0, 0};
	}
}

HalcyraWorld::~HalcyraWorld()
{
	ClearMapData();
}

void HalcyraWorld::Reset()
{
	rooms.clear();
	currentRoomX = 0;
	currentRoomY = 0;
}

void HalcyraWorld::ClearMapData()
{
	loadedMap = "";
	// Emptying the list keeps its elements' storage, so the grids are freed one by one.
	for (PerPaletteDatum& sheet : sheets)
		sheet = PerPaletteDatum();
	sheets.clear();
}

void HalcyraWorld::OpenMapFile(const char* path)
{
	if (!IsGiven(path))
		return;
	Reset();
	if (!HalcyraMapReader(*this, path).Read())
	{
		// Drops rooms read before the failure. Reset leaves the scroll regions alone, so they are
		// cleared separately.
		Reset();
		scrollRegions.clear();
	}
}

void HalcyraWorld::LoadCollisionFile(const char* path, PerPaletteDatum& sheet)
{
	if (IsGiven(path) && HalcyraSheetReader::ReadCollision(path, sheet))
		return;
	// With no columns or stride, CellType answers 0 for every cell of the sheet.
	sheet.collisionStride = 0;
	sheet.collisionColumns = 0;
	sheet.collision.clear();
}

void HalcyraWorld::LoadAnimationsFile(const char* path, PerPaletteDatum& sheet, int sheetIndex)
{
	sheet.animatedTiles.clear();
	// The second clear drops tiles added before a read failed.
	if (IsGiven(path) && !HalcyraSheetReader::ReadAnimations(path, sheet.animatedTiles, sheetIndex))
		sheet.animatedTiles.clear();
}

void HalcyraWorld::LoadCustomsFile(const char* path, PerPaletteDatum& sheet)
{
	sheet.customTiles.clear();
	if (IsGiven(path) && !HalcyraSheetReader::ReadCustoms(path, sheet.customTiles))
		sheet.customTiles.clear();
}

const HalcyraRoom& HalcyraWorld::RoomAt(int x, int y) const
{
	// Uses find because a lookup must not add a column or room to the sparse grid.
	const auto* const column = rooms.find(x);
	const auto* const room = column ? column->entry.value.find(y) : nullptr;
	return room ? room->entry.value : HalcyraRoom::Missing();
}

bool HalcyraWorld::HasRoom(int x, int y) const
{
	const auto* const column = rooms.find(x);
	return column && column->entry.value.exists(y);
}

NVec3 HalcyraWorld::RoomOrigin(POINT room) const
{
	// The room one to the right and one above the current room starts at (256, -224).
	return NVec3((float)(room.x - currentRoomX) * ROOM_WIDTH, (float)(room.y - currentRoomY) * ROOM_HEIGHT, 0.0f);
}

POINT HalcyraWorld::GetNextRoomOver(int x, int y, int dx, int dy) const
{
	return POINT{x + dx, y + dy};
}

void HalcyraWorld::WrapCoords(int& x, int& y, int& column, int& row) const
{
	WrapAxis(x, column, HalcyraRoom::COLUMNS);
	WrapAxis(y, row, HalcyraRoom::ROWS);
}

HalcyraTile HalcyraWorld::GetTileAt(POINT room, POINT tile, bool foreground) const
{
	if (tile.x < 0 || tile.y < 0 || tile.x >= HalcyraRoom::COLUMNS || tile.y >= HalcyraRoom::ROWS)
		return HalcyraTile::None();
	return RoomAt(room.x, room.y)
	    .Cell(foreground ? HalcyraRoom::FOREGROUND : HalcyraRoom::BACKGROUND, tile.x, tile.y);
}

int HalcyraWorld::GetCellType(int x, int y, int column, int row) const
{
	// The parameters are copies, so wrapping leaves the caller's coordinates unchanged. Column 32
	// of room 0 becomes column 0 of room 1.
	WrapCoords(x, y, column, row);
	return CellTypeOf(GetTileAt(POINT{x, y}, POINT{column, row}, false));
}

int HalcyraWorld::GetCellTypeForAnaglyph(POINT room, POINT tile, bool foreground) const
{
	return CellTypeOf(GetTileAt(room, tile, foreground));
}

float HalcyraWorld::GetAnaglyphDepthForTile(HalcyraTileType type, bool foreground, bool overworld,
                                            bool dynamic) const
{
	// Switches on int because 255 is no enumerator; it shares the depths of an empty cell. A solid
	// tile gets -2 on either layer of an ordinary map, but -1 on the overworld, or 3 there when
	// dynamic.
	switch ((int)type)
	{
	case TILE_EMPTY:
	case 255:
		return overworld ? 1.0f : (foreground ? -1.0f : 2.0f);
	case TILE_SOLID:
	case TILE_ICY:
	case TILE_NO_WALL_HUG:
	case TILE_SILENT_WALL_HUG:
		return overworld ? (dynamic ? 3.0f : -1.0f) : -2.0f;
	case TILE_DEADLY:
		return -1.0f;
	case TILE_ONE_WAY:
	case TILE_WATER:
	case TILE_TOXIC_WATER:
	case TILE_WATER_SURFACE:
		return overworld || !foreground ? 1.0f : -1.0f;
	default:
		return overworld || !foreground ? 0.0f : -1.0f;
	}
}

void HalcyraWorld::TryAnaglyphForceHack(float& depth, const NUtilVector<AnaglyphForcedDepth>& rectangles,
                                        const HalcyraTile& tile) const
{
	if (tile.kind != HalcyraTile::KIND_PLAIN)
		return;
	// The loop runs on after a match, so later rectangles override earlier ones; without a match
	// depth keeps the caller's value.
	for (const AnaglyphForcedDepth& rectangle : rectangles)
	{
		if (WithinSpan(tile.column, rectangle.x, rectangle.width) &&
		    WithinSpan(tile.row, rectangle.y, rectangle.height))
			depth = rectangle.depth;
	}
}

int HalcyraWorld::CellTypeOf(const HalcyraTile& tile) const
{
	// The sheet number is checked before it indexes the list, since a tile may name a sheet that
	// is not loaded.
	if (tile.IsEmpty() || tile.sheet < 0 || (unsigned int)tile.sheet >= sheets.count)
		return 0;
	const PerPaletteDatum& sheet = sheets[(unsigned int)tile.sheet];
	const POINT cell = SheetCellOf(tile, sheet);
	return sheet.CellType(cell.x, cell.y);
}
