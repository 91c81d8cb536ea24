/*
 * Reads a map text line by line into a HalcyraWorld and stops at the first error. Read hands each
 * line to Run, which finds the command in COMMANDS and calls its reader; legend and grid commands
 * also take the lines that follow them. The readers share the version, the legend and the open
 * room, so the version must come before rooms and regions, and a legend character before the grid
 * that uses it. A room stays open until a command that belongs to no room closes it.
 */
#include "MapSource.h"

#include <climits>
#include <cstdlib>

#include "CellSymbols.h"
#include "HalcyraWorld.h"
#include "LineWords.h"
#include "MapNames.h"
#include "NDefFileNode.h"
#include "RegionMetaCheck.h"
#include "SourceWords.h"
#include "XMLCheck.h"
#include "XMLPropertyNode.h"

namespace
{
const size_t HEX_WORD_DIGITS = 8;

// Exactly eight hex digits, as entity ids and colours are written.
bool ReadHexWord(const std::string& word, uint32_t& value)
{
	// strtoul alone would take a sign, a 0x prefix or leading blanks and stop quietly at the first
	// bad character. Eight digits also cannot overflow 32 bits.
	if (word.size() != HEX_WORD_DIGITS ||
	    word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
		return false;
	value = (uint32_t)strtoul(word.c_str(), nullptr, 16);
	return true;
}
} // namespace

// The last field says whether the command needs an open room; the commands without it close the
// open room before they run.
const MapSource::Command MapSource::COMMANDS[] = {
    {"version", &MapSource::ReadVersion, false}, {"start", &MapSource::ReadStart, false},
    {"legend", &MapSource::ReadLegend, false},   {"room", &MapSource::ReadRoom, false},
    {"region", &MapSource::ReadRegion, false},   {"entities", &MapSource::ReadEntities, true},
    {"exit", &MapSource::ReadExit, true},        {"bg", &MapSource::ReadBackground, true},
    {"fg", &MapSource::ReadForeground, true},
};

// The world is emptied first and filled as lines are read, so after a failure it holds only part
// of the map. The legend, version and line records of this object are not cleared here, so each
// map needs a new object.
bool MapSource::Read(const std::string& path, HalcyraWorld& target)
{
	world = &target;
	world->Reset();
	world->scrollRegions.clear();
	if (!lines.Read(path))
		return false;
	SourceLines::Line line;
	while (lines.Next(line))
	{
		if (!Run(line))
			return false;
	}
	// The last room has no command after it to close it, so it is closed here. The region check
	// needs all rooms to be in place.
	return CloseRoom() && CheckRegionTiles();
}

bool MapSource::IsCommandLine(const std::string& text)
{
	// Only the first word decides. A legend line starts with a single character and the shortest
	// command names have two letters, so the two cannot be confused.
	return SourceWords::Named(COMMANDS, SourceWords::Split(text)[0]) != nullptr;
}

bool MapSource::Run(const SourceLines::Line& line)
{
	LineWords words(line.text);
	std::string name;
	words.Word(name);
	const Command* const command = SourceWords::Named(COMMANDS, name);
	if (!command)
		return lines.Fail(line.number, "unknown command '" + name + "'");
	if (command->inRoom && !roomOpen)
		return lines.Fail(line.number, "'" + name + "' belongs to a room: a 'room X Y' line comes first");
	// Closing first means that a room without its bg grid is reported before the next command
	// runs. An 'exit' line after a 'region' line then finds no open room and fails above.
	if (!command->inRoom && !CloseRoom())
		return false;
	return (this->*command->run)(words, line.number);
}

bool MapSource::CloseRoom()
{
	// Only bg is required: a missing fg keeps the empty cells ReadRoom filled in.
	if (roomOpen && !room.layerGiven[HalcyraRoom::BACKGROUND])
		return lines.Fail(room.line, "the room " + MapNames::Place(room.x, room.y) + " has no bg grid");
	roomOpen = false;
	return true;
}

// Runs once all lines are read, because a region may stand above the rooms it covers. For each
// layer apart it adds up the cells of the region's rooms that are neither empty nor animated.
// regionLines and scrollRegions run in parallel, as ReadRegion adds to both together.
bool MapSource::CheckRegionTiles()
{
	for (size_t i = 0; i < regionLines.size(); ++i)
	{
		const ScrollRegion& region = world->scrollRegions[(unsigned int)i];
		for (int layer = 0; layer < 2; ++layer)
		{
			int64_t drawn = 0;
			for (int32_t x = region.left; x < region.right; ++x)
				for (int32_t y = region.top; y < region.bottom; ++y)
					for (const HalcyraTile& tile : world->RoomAt(x, y).layers[layer])
						drawn += !tile.IsEmpty() && tile.kind != HalcyraTile::KIND_ANIMATED ? 1 : 0;
			if (drawn > ScrollRegion::MAX_DRAWN_TILES)
				return lines.Fail(regionLines[i], "the region draws " + std::to_string(drawn) + " " +
				                                      MapNames::LAYERS[layer] +
				                                      " tiles; one layer of a region draws at most " +
				                                      std::to_string(ScrollRegion::MAX_DRAWN_TILES));
		}
	}
	return true;
}

bool MapSource::ReadVersion(LineWords& words, int line)
{
	std::string text;
	long number = 0;
	long revision = 0;
	const size_t dot = words.Word(text) && words.AtEnd() ? text.find('.') : std::string::npos;
	if (dot == std::string::npos || !SourceWords::ReadInteger(text.substr(0, dot), 0, UINT8_MAX, number) ||
	    !SourceWords::ReadInteger(text.substr(dot + 1), 0, UINT8_MAX, revision))
		return lines.Fail(line, "expected 'version N.R' with N and R from 0 to 255, such as 'version 3.4'");
	// ReadGridRow and ReadRegionOptions compare lines with the version as they read them, so a
	// version given later would leave the earlier lines unchecked against it.
	if (versionGiven || !roomLines.empty() || !regionLines.empty())
		return lines.Fail(line, "the version comes once, before any room or region");
	versionGiven = true;
	version = HalcyraMapVersion{(uint8_t)number, (uint8_t)revision};
	return true;
}

bool MapSource::ReadStart(LineWords& words, int line)
{
	if (startGiven)
		return lines.Fail(line, "the start room is given twice");
	startGiven = true;
	// The || chain relies on lines.Fail returning false, as it does in the readers below.
	return ReadRoomPlace(words, line, "start", world->currentRoomX, world->currentRoomY) &&
	       (words.AtEnd() || lines.Fail(line, "expected 'start X Y'"));
}

bool MapSource::ReadLegend(LineWords& words, int line)
{
	if (!words.AtEnd())
		return lines.Fail(line, "'legend' stands alone; its lines follow it");
	// Several legend blocks add to the same legend, so a character may be defined only once across
	// all of them.
	const std::vector<SourceLines::Line> block = lines.Block(IsCommandLine);
	if (block.empty())
		return lines.Fail(line, "no legend lines follow");
	for (const SourceLines::Line& entry : block)
	{
		std::string error;
		if (!legend.Define(entry.text, error))
			return lines.Fail(entry.number, error);
	}
	return true;
}

bool MapSource::ReadRoom(LineWords& words, int line)
{
	int32_t x = 0;
	int32_t y = 0;
	if (!ReadRoomPlace(words, line, "room", x, y))
		return false;
	if (!words.AtEnd())
		return lines.Fail(line, "expected 'room X Y'");
	// emplace keeps the earlier entry when the place is taken, so earlier->second is the line that
	// gave the room first.
	const auto [earlier, added] = roomLines.emplace(std::make_pair(x, y), line);
	if (!added)
		return lines.Fail(line, "the room " + MapNames::Place(x, y) + " is given twice (first on line " +
		                            std::to_string(earlier->second) + "); the game would merge the two");
	room = OpenRoom{x, y, line};
	roomOpen = true;
	HalcyraRoom& made = world->rooms[x][y];
	for (auto& layer : made.layers)
		for (HalcyraTile& tile : layer)
			tile = MapLegend::Empty();
	return true;
}

bool MapSource::ReadEntities(LineWords& words, int line)
{
	HalcyraRoom& target = world->rooms[room.x][room.y];
	std::string word;
	if (words.AtEnd())
		return lines.Fail(line, "expected 'entities ID...' with at least one id");
	// Several 'entities' lines add to one list, and the limit is tested against that whole list
	// before each push.
	while (words.Word(word))
	{
		uint32_t id = 0;
		if (!ReadHexWord(word, id))
			return lines.Fail(line, "the entity id '" + word + "' is not 8 hex digits");
		if ((int32_t)target.entityIds.count == HalcyraRoom::MAX_ENTITIES)
			return lines.Fail(line, "the room " + MapNames::Place(room.x, room.y) + " holds more than " +
			                            std::to_string(HalcyraRoom::MAX_ENTITIES) +
			                            " entities; the game refuses such a map");
		// The id keeps its 32 bits but may turn negative: 80000001 is stored as -2147483647.
		target.entityIds.push((int32_t)id);
	}
	return true;
}

bool MapSource::ReadExit(LineWords& words, int line)
{
	std::string edgeName;
	words.Word(edgeName);
	int edge = 0;
	// 'left' stops at 2, its index among the room's exits. Reaching EXITS means no match, also
	// when the line gave no edge at all.
	while (edge < HalcyraRoom::EXITS && edgeName != MapNames::EDGES[edge])
		++edge;
	if (edge == HalcyraRoom::EXITS)
		return lines.Fail(line, "expected 'exit top|bottom|left|right ...', found '" + edgeName + "'");
	if (room.exitGiven[edge])
		return lines.Fail(line, "the room's " + edgeName + " exit is given twice");
	room.exitGiven[edge] = true;
	EdgeTransition exit;
	std::vector<std::string> given;
	std::string field;
	// ReadExitField takes the field's own values, so the next word is again a field name: in 'exit
	// left room 2 0 door' this loop sees 'room' and 'door'.
	while (words.Word(field))
	{
		for (const std::string& earlier : given)
		{
			if (earlier == field)
				return lines.Fail(line, "the exit's " + field + " is given twice");
		}
		given.push_back(field);
		if (!ReadExitField(words, line, field, exit))
			return false;
	}
	// Stored only after the whole line has been read without an error.
	world->rooms[room.x][room.y].exits[edge] = exit;
	return true;
}

bool MapSource::ReadExitField(LineWords& words, int line, const std::string& field, EdgeTransition& exit)
{
	// The has-flags take the result of reading the value, which is also what is returned. 'type'
	// sets no flag, so without it the starting value of EdgeTransition stands.
	if (field == "map")
		return exit.hasMap = ReadExitName(words, line, "map", exit.mapName);
	if (field == "target")
		return exit.hasTarget = ReadExitName(words, line, "target", exit.targetName);
	if (field == "room")
		return exit.hasRoom = ReadRoomPlace(words, line, "exit's room", exit.roomX, exit.roomY);
	if (field == "pos")
		return exit.hasPosition = (words.Integer(INT32_MIN, INT32_MAX, exit.x) &&
		                           words.Integer(INT32_MIN, INT32_MAX, exit.y)) ||
		                          lines.Fail(line, "expected 'pos X Y' with whole numbers");
	if (field == "type")
		return words.Integer(0, UINT8_MAX, exit.TransitionType) ||
		       lines.Fail(line, "expected 'type T' with T from 0 to 255");
	// 'door' takes no value and turns footsteps on as well.
	if (field == "door")
		return exit.door = exit.footsteps = true;
	return lines.Fail(line, "unknown exit field '" + field + "': map, room, target, pos, type or door");
}

bool MapSource::ReadBackground(LineWords& words, int line)
{
	return ReadGrid(words, HalcyraRoom::BACKGROUND, line);
}

bool MapSource::ReadForeground(LineWords& words, int line)
{
	return ReadGrid(words, HalcyraRoom::FOREGROUND, line);
}

bool MapSource::ReadGrid(LineWords& words, int layer, int line)
{
	if (!words.AtEnd())
		return lines.Fail(line,
		                  "'" + std::string(MapNames::LAYERS[layer]) + "' stands alone; its rows follow it");
	if (room.layerGiven[layer])
		return lines.Fail(line,
		                  std::string("the room's ") + MapNames::LAYERS[layer] + " grid is given twice");
	room.layerGiven[layer] = true;
	const std::vector<SourceLines::Line> rows = lines.Block(IsCommandLine);
	if (rows.size() != HalcyraRoom::ROWS)
		return lines.Fail(line, std::string(MapNames::LAYERS[layer]) + " grid has " +
		                            std::to_string(rows.size()) + " rows, not " +
		                            std::to_string(HalcyraRoom::ROWS));
	for (int row = 0; row < HalcyraRoom::ROWS; ++row)
	{
		if (!ReadGridRow(layer, row, rows[(size_t)row]))
			return false;
	}
	return true;
}

bool MapSource::ReadGridRow(int layer, int row, const SourceLines::Line& text)
{
	std::vector<int> symbols;
	std::string error;
	if (!CellSymbols::Split(text.text, symbols, error))
		return lines.Fail(text.number, error);
	// Cells are counted in characters, not bytes, so a character of two UTF-8 bytes still fills
	// one cell.
	if (symbols.size() != HalcyraRoom::COLUMNS)
		return lines.Fail(text.number, "row has " + std::to_string(symbols.size()) + " cells, not " +
		                                   std::to_string(HalcyraRoom::COLUMNS));
	HalcyraRoom& target = world->rooms[room.x][room.y];
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		const std::string cell =
		    CellSymbols::Quoted(symbols[(size_t)column]) + " at cell " + std::to_string(column);
		HalcyraTile tile;
		if (!legend.Find(symbols[(size_t)column], tile))
			return lines.Fail(text.number, cell + " is not in the legend");
		if (tile.sheet != 0 && !version.HasSheetByte())
			return lines.Fail(text.number, cell + " lies on sheet " + std::to_string(tile.sheet) +
			                                   ", but a map file before version 3.2 has no sheet byte");
		target.Cell(layer, column, row) = tile;
	}
	return true;
}

bool MapSource::ReadRegion(LineWords& words, int line)
{
	ScrollRegion region;
	int32_t width = 0;
	int32_t height = 0;
	if (!ReadRoomPlace(words, line, "region", region.left, region.top))
		return false;
	if (!words.Integer(INT32_MIN, INT32_MAX, width) || !words.Integer(INT32_MIN, INT32_MAX, height))
		return lines.Fail(line, "expected 'region X Y W H [colour AARRGGBB] [meta XML]'");
	if (width <= 0 || height <= 0)
		return lines.Fail(line, "the region is " + std::to_string(width) + " x " + std::to_string(height) +
		                            " rooms; a region is at least one room wide and high");
	// Widened before multiplying: 70000 x 70000 is 4900000000, more than 32 bits hold.
	const int64_t rooms = (int64_t)width * height;
	if (rooms > ScrollRegion::MAX_ROOMS)
		return lines.Fail(line, "the region holds " + std::to_string(rooms) +
		                            " rooms; the game drops a region of more than " +
		                            std::to_string(ScrollRegion::MAX_ROOMS));
	// right and bottom lie one past the last room: X -2 with W 3 covers rooms -2 to 0 and gives
	// right 1. The sums come after the checks, which keep W and H no greater than MAX_ROOMS.
	region.right = region.left + width;
	region.bottom = region.top + height;
	if (!ReadRegionOptions(words, line, region))
		return false;
	world->scrollRegions.push(region);
	regionLines.push_back(line);
	return true;
}

bool MapSource::ReadRegionOptions(LineWords& words, int line, ScrollRegion& region)
{
	if (!words.AtEnd() && !version.HasRegionColour())
		return lines.Fail(line, "a map file before version 3.1 has no region colour or meta");
	// The order is fixed, colour before meta, because Rest takes everything up to the end of the
	// line as XML.
	if (words.Take("colour"))
	{
		std::string word;
		uint32_t colour = 0;
		if (!words.Word(word) || !ReadHexWord(word, colour))
			return lines.Fail(line, "expected 'colour AARRGGBB' with 8 hex digits");
		region.hasColour = true;
		// 80FF4000 passes FF, 40, 00 and then 80: the alpha byte leads in the text but goes last
		// here.
		region.colour = NColor8((uint8_t)(colour >> 16), (uint8_t)(colour >> 8), (uint8_t)colour,
		                        (uint8_t)(colour >> 24));
	}
	if (words.Take("meta"))
	{
		const std::string text = words.Rest();
		// Malformed XML is turned away before CheckRegionMeta builds nodes from it.
		const std::string problem = XMLCheck::Problem(text);
		if (!problem.empty())
			return lines.Fail(line, "the region's meta does not read as XML: " + problem);
		region.metadata = text.c_str();
		if (!CheckRegionMeta(region.metadata, line))
			return false;
	}
	std::string extra;
	return !words.Word(extra) || lines.Fail(line, "unknown region field '" + extra + "': colour or meta");
}

bool MapSource::CheckRegionMeta(const NString& text, int line)
{
	const NDefFileNode metadata = XMLPropertyNode(text);
	const std::string refusal = RegionMetaCheck::Refusal(metadata);
	if (!refusal.empty())
		return lines.Fail(line, refusal);
	// What is dropped only gives warnings and the region is still taken, while a refusal above
	// ends the read.
	for (const std::string& dropped : RegionMetaCheck::Dropped(metadata))
		lines.Warn(line, dropped);
	return true;
}

bool MapSource::ReadRoomPlace(LineWords& words, int line, const char* what, int32_t& x, int32_t& y)
{
	const long most = HalcyraWorld::MAX_ROOM_COORDINATE;
	// The full 32-bit range is read so that a place too far out gets the message below and not the
	// one about whole numbers. The limits themselves are allowed on both sides.
	if (!words.Integer(INT32_MIN, INT32_MAX, x) || !words.Integer(INT32_MIN, INT32_MAX, y))
		return lines.Fail(line, std::string("expected the ") + what + "'s X Y in whole numbers");
	if (x < -most || x > most || y < -most || y > most)
		return lines.Fail(line, std::string("the ") + what + " " + MapNames::Place(x, y) + " lies beyond " +
		                            std::to_string(most) +
		                            " rooms from (0, 0), where the game reads no room");
	return true;
}

bool MapSource::ReadExitName(LineWords& words, int line, const char* what, NHashedString& name)
{
	std::string text;
	if (!words.Name(text))
		return lines.Fail(line, std::string("expected '") + what + " NAME', the name quoted or one word");
	name = NHashedString(text.c_str(), false);
	// A non-empty name that compares equal to a default NHashedString could not be told from no
	// name, so it is refused. An empty name in quotes is let through.
	if (!text.empty() && name == NHashedString())
		return lines.Fail(line, "the " + std::string(what) + " \"" + text +
		                            "\" is the engine's null name, which the game reads as no name");
	return true;
}
