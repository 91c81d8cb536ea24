#pragma once

#include "HalcyraLineDef.h"
#include "HalcyraTileType.h"
#include "NUtilVector.h"
#include "POINT.h"
#include "RECT.h"

class HalcyraWorld;

// The collision faces of a region's rooms: one 8-pixel segment per face between two cells of
// different types, running with its own cell on its right-hand side, in pixels from the current
// room's origin, by the face rule (NeedsLineDef). Each room is scanned from one cell outside it, so a
// border two rooms of the region share yields its faces twice.
class RoomFaces
{
public:
	// The face rule: a cell shows a face toward a different neighbour when it is not empty, an
	// empty cell only toward water; that face is of the cell's type, or the water surface.
	static bool NeedsLineDef(HalcyraTileType own, HalcyraTileType other);
	static int GetLineDefTypeForEdge(HalcyraTileType own, HalcyraTileType other);
	// Appends the faces of the rooms of the region, x outer and y inner.
	static void AppendRegion(const HalcyraWorld& world, RECT region, POINT current,
	                         NUtilVector<HalcyraLineDef>& lines);
	// Horizontal boundaries first, column by column, then vertical ones, row by row.
	static void AppendRoom(const HalcyraWorld& world, POINT room, POINT origin,
	                       NUtilVector<HalcyraLineDef>& lines);

private:
	// The faces on one boundary between cell a and cell b: b's face first (its top or left one),
	// then a's; (x1, y1)-(x2, y2) is b's face, a's runs the other way. One-way cells show only
	// their top faces, so verticals drop them on both sides.
	static void AppendBoundary(int a, int b, bool vertical, HalcyraLineDef face,
	                           NUtilVector<HalcyraLineDef>& lines);
};
