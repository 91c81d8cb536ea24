#pragma once

#include <cstdint>

#include "AnaglyphForcedDepth.h"
#include "HalcyraRoom.h"
#include "HalcyraTile.h"
#include "HalcyraTileType.h"
#include "NColor8.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "NVec3.h"
#include "POINT.h"
#include "PerPaletteDatum.h"
#include "RECT.h"
#include "ScrollRegion.h"

// The loaded map: a sparse grid of rooms keyed by room x, then room y; the scroll regions; the
// current room and region; the map-wide room settings; and the data of the map's tile sheets.
// Tile queries take cell coordinates outside a room as cells of the neighbouring room.
class HalcyraWorld
{
public:
	// Rooms lie within this distance of (0, 0) on both axes, so that pixel offsets between any two
	// rooms stay far from overflow.
	static constexpr int32_t MAX_ROOM_COORDINATE = 32768;
	// A room's size in pixels.
	static constexpr float ROOM_WIDTH = 256.0f;
	static constexpr float ROOM_HEIGHT = 224.0f;

	// Only the map reader adds rooms (operator[]); everything else asks RoomAt or HasRoom.
	NUtilMap<NUtilMap<HalcyraRoom, int>, int> rooms;
	NUtilVector<ScrollRegion> scrollRegions;
	// Set by room compilation: the scroll region of the current room, or the room alone.
	RECT currentRegion;
	// The current region's edges in pixels from the current room's top-left corner.
	float regionTop = 0.0f;
	float regionBottom = 0.0f;
	float regionLeft = 0.0f;
	float regionRight = 0.0f;
	NHashedString campaignId;
	NHashedString mapName;
	int32_t currentRoomX = 0;
	int32_t currentRoomY = 0;
	NColor8 mapBackColour{0, 0, 0, 255};
	// What the current room is cleared with: the map's back colour or the region's colour.
	NColor8 clearColour{0, 0, 0, 255};
	// Map-wide room settings; a region's own metadata overrides them.
	NString backgroundMusic;
	NString playerSprite;
	bool safe = false;
	bool underwater = false;
	bool toxic = false;
	bool speedrunCourse = false;
	bool speedrunActive = false;
	NString speedrunCourseName;
	bool buildMinimap = false;
	NString minimapName;
	// The loaded map is the top-down overworld, whose tiles take other stereo depths.
	bool overworld = false;
	// The name the current map was loaded under.
	NString loadedMap;
	NUtilVector<PerPaletteDatum> sheets;

	HalcyraWorld() = default;
	~HalcyraWorld();
	HalcyraWorld(const HalcyraWorld&) = delete;
	HalcyraWorld& operator=(const HalcyraWorld&) = delete;

	// Frees every room; the current room becomes (0, 0).
	void Reset();
	// Forgets the loaded map's name and frees the sheet data.
	void ClearMapData();

	// Reads a map file from the content sources into the rooms, the start room and the regions. A
	// file that cannot be opened or is damaged is logged and leaves the world reset, without
	// regions; a null or empty path changes nothing.
	void OpenMapFile(const char* path);
	// Read a sheet's data file from the content sources, replacing the sheet's collision grid, its
	// animated tiles (each owned by the sheet of that index) or its custom tiles. A file that cannot
	// be opened or is damaged is logged and leaves them empty, as does a null or empty path, which
	// is not logged: the campaign gave no file.
	void LoadCollisionFile(const char* path, PerPaletteDatum& sheet);
	void LoadAnimationsFile(const char* path, PerPaletteDatum& sheet, int sheetIndex);
	void LoadCustomsFile(const char* path, PerPaletteDatum& sheet);

	// The room at (x, y), or the shared missing room; never adds one.
	const HalcyraRoom& RoomAt(int x, int y) const;
	bool HasRoom(int x, int y) const;

	// Where the room's top-left corner lies, in pixels from the current room's.
	NVec3 RoomOrigin(POINT room) const;
	POINT GetNextRoomOver(int x, int y, int dx, int dy) const;
	// Moves a cell coordinate outside the room into the room it falls in, whole rooms at a time.
	void WrapCoords(int& x, int& y, int& column, int& row) const;
	// The cell of one layer; {-1, -1, 3, 0} for a missing room or a cell outside the room. No wrap.
	HalcyraTile GetTileAt(POINT room, POINT tile, bool foreground) const;
	// The collision type of a background cell, after wrapping.
	int GetCellType(int x, int y, int column, int row) const;
	// The collision type of a cell of either layer, without wrapping.
	int GetCellTypeForAnaglyph(POINT room, POINT tile, bool foreground) const;
	// The sheet cell a tile shows: a plain tile's own, an animated tile's first frame, the state the
	// running host chooses now for a custom tile; (-1, -1) for an index outside its sheet's lists.
	static POINT SheetCellOf(const HalcyraTile& tile, const PerPaletteDatum& sheet);

	// The stereo depth of a tile by its collision type, its layer, the map kind and whether it is
	// animated.
	float GetAnaglyphDepthForTile(HalcyraTileType type, bool foreground, bool overworld, bool dynamic) const;
	// For a plain tile, the depth of the last rectangle of sheet cells that holds its cell.
	void TryAnaglyphForceHack(float& depth, const NUtilVector<AnaglyphForcedDepth>& rectangles,
	                          const HalcyraTile& tile) const;

private:
	int CellTypeOf(const HalcyraTile& tile) const;
};
