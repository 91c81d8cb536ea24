#pragma once

#include "HalcyraWorld.h"
#include "NUtilMapIter.h"
#include "NVertStr.h"

// The vertex layout both world meshes share: per vertex a position (x, y, z), atlas coordinates
// (u, v) and a stereo depth, in three streams; per tile one quad of four vertices, top-left,
// top-right, bottom-left, bottom-right, drawn as two triangles over 16-bit indices.
class WorldQuads
{
public:
	static constexpr int STREAMS = 3;
	static constexpr int VERTICES = 4;
	static constexpr int INDICES = 6;
	static constexpr int POSITION_FLOATS = 3 * VERTICES;
	static constexpr int TEXCOORD_FLOATS = 2 * VERTICES;
	static constexpr int DEPTH_FLOATS = VERTICES;
	// 16-bit indices reach this many quads.
	static constexpr int MAX_QUADS = 65536 / VERTICES;
	static constexpr float TILE = 8.0f;
	static constexpr float ROOM_WIDTH = 256.0f;
	static constexpr float ROOM_HEIGHT = 224.0f;

	// Each writes one quad at the given place in its stream.
	static void WritePositions(float* positions, float x, float y, float z);
	// The sheet cell (column, row) through the sheet's atlas scale and origin.
	static void WriteTexCoords(float* texCoords, float uScale, float vScale, float uOrigin, float vOrigin,
	                           int column, int row);
	static void WriteDepth(float* depths, float depth);
	// The three stream descriptions over the caller's arrays.
	static void Describe(NVertStr (&streams)[STREAMS], float* positions, float* texCoords, float* depths,
	                     bool dynamic);

	// Calls visit(room, cell, tile, x, y) for every cell of the layer in the rooms of the rectangle that
	// exist: rooms by x, then y, then columns, then rows; (x, y) is the cell's top-left corner in pixels
	// from the current room's top-left. Missing rooms have no cells to visit.
	template <typename Visit>
	static void ForEachCell(const HalcyraWorld& world, RECT rooms, bool foreground, Visit visit)
	{
		using Column = NUtilMap<HalcyraRoom, int>;
		for (NUtilMapIter<const Column, int> column(world.rooms); column.isValid(); column.next())
		{
			const int x = column.key();
			if (x < rooms.left || x >= rooms.right)
				continue;
			for (NUtilMapIter<const HalcyraRoom, int> room(column.value()); room.isValid(); room.next())
			{
				const int y = room.key();
				if (y < rooms.top || y >= rooms.bottom)
					continue;
				const float ox = (float)((int64_t)x - world.currentRoomX) * ROOM_WIDTH;
				const float oy = (float)((int64_t)y - world.currentRoomY) * ROOM_HEIGHT;
				const int layer = foreground ? HalcyraRoom::FOREGROUND : HalcyraRoom::BACKGROUND;
				for (int c = 0; c < HalcyraRoom::COLUMNS; ++c)
					for (int r = 0; r < HalcyraRoom::ROWS; ++r)
						visit(POINT{x, y}, POINT{c, r}, room.value().Cell(layer, c, r), ox + TILE * (float)c,
						      oy + TILE * (float)r);
			}
		}
	}

	// The depth written to a tile's vertices: by its type, layer and the map kind, forced by the sheet's
	// rectangles when plain, plus the engine's depth bias.
	static float StereoDepth(const HalcyraWorld& world, const PerPaletteDatum& sheet, int type,
	                         const HalcyraTile& forcedTile, bool foreground, bool overworld, bool dynamic);
};
