#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HalcyraLineDef.h"
#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "NImage.h"
#include "NUtilVector.h"

// Worlds whose cells are given by collision type: one sheet whose cell (t, 0) has type t.
namespace TypedRooms
{
inline void AddTypeSheet(HalcyraWorld& world)
{
	PerPaletteDatum sheet;
	sheet.collisionColumns = 9;
	sheet.collisionStride = 1;
	for (uint8_t type = 0; type < 9; ++type)
		sheet.collision.push(type);
	world.sheets.push(sheet);
}

// The type sheet as map loading reads it: its collision file, and its picture with every cell in
// an opaque colour of the game's palette.
inline bool WriteTypeSheet(const std::string& collisionPath, const std::string& picturePath)
{
	HalcyraWorld world;
	AddTypeSheet(world);
	NImage picture;
	picture.init(72, 8, 1, 8);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 72; ++x)
			picture.setPixel(x, y, 0x16);
	return HalcyraSheetWriter::WriteCollisionFile(collisionPath.c_str(), world.sheets[0]) &&
	       picture.saveBMP(picturePath.c_str());
}

// Type 0 is written as an empty cell, as map files hold air.
inline void SetType(HalcyraRoom& room, int column, int row, int type)
{
	room.Cell(HalcyraRoom::BACKGROUND, column, row) = type == 0
	                                                      ? HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0}
	                                                      : HalcyraTile{type, 0, HalcyraTile::KIND_PLAIN, 0};
}

inline void FillRow(HalcyraRoom& room, int row, int type)
{
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		SetType(room, column, row, type);
}

// A room of air, with nothing in front.
inline HalcyraRoom& AddRoom(HalcyraWorld& world, int x, int y)
{
	HalcyraRoom& room = world.rooms[x][y];
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
		{
			SetType(room, column, row, 0);
			room.Cell(HalcyraRoom::FOREGROUND, column, row) = HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0};
		}
	}
	return room;
}

inline std::vector<HalcyraLineDef> AsVector(const NUtilVector<HalcyraLineDef>& lines)
{
	return std::vector<HalcyraLineDef>(lines.begin(), lines.end());
}
} // namespace TypedRooms

inline bool operator==(const HalcyraLineDef& a, const HalcyraLineDef& b)
{
	return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.lineType == b.lineType;
}

inline bool operator<(const HalcyraLineDef& a, const HalcyraLineDef& b)
{
	return std::tie(a.x1, a.y1, a.x2, a.y2, a.lineType) < std::tie(b.x1, b.y1, b.x2, b.y2, b.lineType);
}

inline std::ostream& operator<<(std::ostream& out, const HalcyraLineDef& line)
{
	return out << "(" << line.x1 << ", " << line.y1 << ")-(" << line.x2 << ", " << line.y2 << ") type "
	           << line.lineType;
}
