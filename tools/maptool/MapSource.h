#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HalcyraMapVersion.h"
#include "MapLegend.h"
#include "SourceLines.h"

class HalcyraWorld;
class LineWords;
class NHashedString;
class NString;
struct EdgeTransition;
struct ScrollRegion;

// The text form of one map file, one command a line ("#" starts a comment line):
//   version N.R        the file's version, 3.4 when not given; before any room or region
//   start X Y          the start room, (0, 0) when not given
//   legend             a block of legend lines (MapLegend)
//   room X Y           a room, with the lines that follow it:
//     entities ID...   entity-instance ids of 8 hex digits, in order
//     exit EDGE [map NAME] [room X Y] [target NAME] [pos X Y] [type T] [door]
//                      EDGE is top, bottom, left or right; a NAME is quoted or one word
//     bg, fg           the background grid and, when the layer is not empty, the foreground
//                      grid: 28 rows of 32 legend characters, drawn as seen, row 0 on top
//   region X Y W H [colour AARRGGBB] [meta XML]
// Blocks run to a blank line or the next command. The whole map is read into a world before
// anything is written, and whatever the game's map reader would misread or drop is refused with
// the file and the line.
class MapSource
{
public:
	// False, with Error() naming file and line, at the first fault.
	bool Read(const std::string& path, HalcyraWorld& world);

	const HalcyraMapVersion& Version() const { return version; }
	const MapLegend& Legend() const { return legend; }
	const std::string& Error() const { return lines.Error(); }

private:
	struct Command
	{
		const char* name;
		bool (MapSource::*run)(LineWords& words, int line);
		// Room lines follow a room; the others end it.
		bool inRoom;
	};
	static const Command COMMANDS[];

	// The room being read: where its line is and what it has been given.
	struct OpenRoom
	{
		int32_t x = 0;
		int32_t y = 0;
		int line = 0;
		bool layerGiven[2] = {};
		bool exitGiven[4] = {};
	};

	SourceLines lines;
	MapLegend legend;
	HalcyraMapVersion version;
	HalcyraWorld* world = nullptr;
	OpenRoom room;
	bool roomOpen = false;
	bool versionGiven = false;
	bool startGiven = false;
	// The line of each room and each region, for faults found after them.
	std::map<std::pair<int32_t, int32_t>, int> roomLines;
	std::vector<int> regionLines;

	// Grid rows and legend lines never start with a command's name and a blank.
	static bool IsCommandLine(const std::string& text);
	bool Run(const SourceLines::Line& line);
	bool CloseRoom();
	bool CheckRegionTiles();

	bool ReadVersion(LineWords& words, int line);
	bool ReadStart(LineWords& words, int line);
	bool ReadLegend(LineWords& words, int line);
	bool ReadRoom(LineWords& words, int line);
	bool ReadEntities(LineWords& words, int line);
	bool ReadExit(LineWords& words, int line);
	bool ReadBackground(LineWords& words, int line);
	bool ReadForeground(LineWords& words, int line);
	bool ReadRegion(LineWords& words, int line);

	bool ReadGrid(LineWords& words, int layer, int line);
	bool ReadGridRow(int layer, int row, const SourceLines::Line& text);
	// A room's coordinates, which the game's reader takes only within MAX_ROOM_COORDINATE of 0.
	bool ReadRoomPlace(LineWords& words, int line, const char* what, int32_t& x, int32_t& y);
	// A name of an exit; the engine's null name would be written as no name.
	bool ReadExitName(LineWords& words, int line, const char* what, NHashedString& name);
	bool ReadExitField(LineWords& words, int line, const std::string& field, EdgeTransition& exit);
	bool ReadRegionOptions(LineWords& words, int line, ScrollRegion& region);
	// Refuses metadata whose settings room compilation would never reach; warns of each element it
	// would drop.
	bool CheckRegionMeta(const NString& text, int line);
};
