/*
 * Turns a world into map text. Write puts the version and start lines, then MakeLegend walks the
 * cells to give each different one a character, and after that the rooms and regions are appended.
 * The legend has to be finished before the first grid, because PutGrid looks its cells up without
 * a check. The methods append to the caller's text and put the reason for a refusal in the
 * caller's error. Text may be partly filled after a refusal, so it is of use only when Write
 * answers true.
 */
#include "MapText.h"

#include <cinttypes>
#include <cstdio>
#include <set>

#include "CellSymbols.h"
#include "HalcyraWorld.h"
#include "LineWords.h"
#include "MapNames.h"

namespace
{
const NColor8 DEFAULT_COLOUR{0, 0, 0, 255};

std::string Hex(uint32_t value, const char* format)
{
	// Both formats used here give eight hex digits, so with the closing zero nine of the sixteen
	// characters are taken.
	char written[16];
	snprintf(written, sizeof written, format, value);
	return written;
}

std::string Numbers(int64_t a, int64_t b)
{
	// The parameters are 64 bits wide for PutRegion, whose width and height are differences that
	// can pass the 32-bit range.
	return std::to_string(a) + " " + std::to_string(b);
}

// One number per cell a legend line can name.
uint32_t Key(const HalcyraTile& tile)
{
	// Column 3, row 2, kind 1, sheet 0 gives 0x00010203. Keys stay distinct only while each field
	// fits in 8 bits; a wider field would run into its neighbour and make two cells look like one.
	return (uint32_t)tile.column | (uint32_t)tile.row << 8 | (uint32_t)tile.kind << 16 |
	       (uint32_t)tile.sheet << 24;
}

uint32_t ColourWord(const NColor8& c)
{
	// Alpha goes on top to match the AARRGGBB order of the text: a 255, r 16, g 32, b 48 is
	// written FF102030.
	return (uint32_t)c.a << 24 | (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b;
}
} // namespace

bool MapText::Write(const HalcyraWorld& world, const HalcyraMapVersion& version, const MapLegend& given,
                    std::string& text, std::string& error)
{
	// Assigns rather than appends, so whatever the caller's text held before is gone.
	text = "version " + std::to_string(version.number) + "." + std::to_string(version.revision) + "\nstart " +
	       Numbers(world.currentRoomX, world.currentRoomY) + "\n";
	MapText writer(world, text, error);
	if (!writer.MakeLegend(given))
		return false;
	if (!writer.legend.Text().empty())
		text += "\nlegend\n" + writer.legend.Text();
	bool written = true;
	// Once a room fails, the && keeps PutRoom from being called again, so the error stays that of
	// the first fault, although the walk itself goes on to the end.
	writer.EachRoom([&](int32_t x, int32_t y, const HalcyraRoom& room)
	                { written = written && writer.PutRoom(x, y, room); });
	if (written && world.scrollRegions.count > 0)
		text += "\n";
	for (const ScrollRegion& region : world.scrollRegions)
		written = written && writer.PutRegion(region);
	return written;
}

template <class Visit> void MapText::EachRoom(Visit visit) const
{
	// The outer key is x and the inner key is y, so all rooms of one x come out together before
	// the next x.
	for (auto* column = world.rooms.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
			visit(column->entry.key, room->entry.key, room->entry.value);
	}
}

template <class Visit> bool MapText::EachCell(Visit visit) const
{
	// EachRoom cannot be stopped, so after a false answer the remaining rooms are still passed
	// over, with this flag keeping their loops from running.
	bool going = true;
	EachRoom(
	    [&](int32_t x, int32_t y, const HalcyraRoom& room)
	    {
		    for (int layer = 0; layer < 2 && going; ++layer)
			    for (int row = 0; row < HalcyraRoom::ROWS && going; ++row)
				    for (int column = 0; column < HalcyraRoom::COLUMNS && going; ++column)
					    going = visit(x, y, layer, column, row, room.Cell(layer, column, row));
	    });
	return going;
}

bool MapText::IsEmptyLayer(const HalcyraRoom& room, int layer)
{
	for (const HalcyraTile& tile : room.layers[layer])
	{
		if (!MapLegend::Same(tile, MapLegend::Empty()))
			return false;
	}
	return true;
}

bool MapText::IsDefaultExit(const EdgeTransition& exit)
{
	// An exit like this gets no line at all. Footsteps counts too, since PutExit writes a line's
	// "door" for either flag.
	return exit.TransitionType == 0 && !exit.hasRoom && !exit.hasMap && !exit.hasTarget &&
	       !exit.hasPosition && !exit.door && !exit.footsteps;
}

bool MapText::MakeLegend(const MapLegend& given)
{
	// The vector keeps the order of first use, which decides the characters handed out; the set
	// only filters repeats and would give the order of the keys instead.
	std::vector<HalcyraTile> used;
	std::set<uint32_t> seen;
	const bool shown = EachCell(
	    [&](int32_t x, int32_t y, int layer, int column, int row, const HalcyraTile& tile)
	    {
		    if (!MapLegend::CanShow(tile))
		    {
			    error = "the " + std::string(MapNames::LAYERS[layer]) + " cell " +
			            MapNames::Place(column, row) + " of the room " + MapNames::Place(x, y) +
			            " holds column " + std::to_string(tile.column) + ", row " + std::to_string(tile.row) +
			            ", kind " + std::to_string(tile.kind) + " and sheet " + std::to_string(tile.sheet) +
			            ", which no legend line names";
			    return false;
		    }
		    // insert answers true in second only for a new key, so a cell drawn forty times is
		    // listed once. The empty cell is left out and so gets no legend line from here.
		    if (!MapLegend::Same(tile, MapLegend::Empty()) && seen.insert(Key(tile)).second)
			    used.push_back(tile);
		    return true;
	    });
	if (!shown)
		return false;
	// Cells the given legend already names keep their characters; the loop below hands new ones
	// only to cells that still have none.
	legend = given.Kept(used);
	for (const HalcyraTile& tile : used)
	{
		if (!legend.SymbolOf(tile) && !legend.Assign(tile, given))
		{
			error = "the map uses more different cells than there are legend characters";
			return false;
		}
	}
	return true;
}

bool MapText::PutRoom(int32_t x, int32_t y, const HalcyraRoom& room)
{
	text += "\nroom " + Numbers(x, y) + "\n";
	if (room.entityIds.count > 0)
	{
		text += "entities";
		// The cast makes a negative id print as its bit pattern: -1 becomes ffffffff.
		for (int32_t id : room.entityIds)
			text += " " + Hex((uint32_t)id, "%08" PRIx32);
		text += "\n";
	}
	for (int edge = 0; edge < HalcyraRoom::EXITS; ++edge)
	{
		if (!IsDefaultExit(room.exits[edge]) && !PutExit(edge, room.exits[edge]))
			return false;
	}
	// The background is written even when it is empty, while an empty foreground is left out.
	PutGrid(room, HalcyraRoom::BACKGROUND);
	if (!IsEmptyLayer(room, HalcyraRoom::FOREGROUND))
		PutGrid(room, HalcyraRoom::FOREGROUND);
	return true;
}

bool MapText::PutExit(int edge, const EdgeTransition& exit)
{
	// The fields come in a fixed order. A left exit with only the room (3, -1) set reads "exit
	// left room 3 -1 type 0".
	text += std::string("exit ") + MapNames::EDGES[edge];
	if (exit.hasMap && !PutName("map", exit.mapName, false))
		return false;
	if (exit.hasRoom)
		text += " room " + Numbers(exit.roomX, exit.roomY);
	if (exit.hasTarget && !PutName("target", exit.targetName, true))
		return false;
	if (exit.hasPosition)
		text += " pos " + Numbers(exit.x, exit.y);
	text += " type " + std::to_string(exit.TransitionType);
	// One word stands for both flags, so an exit with either of them gives the same text.
	if (exit.door || exit.footsteps)
		text += " door";
	text += "\n";
	return true;
}

void MapText::PutGrid(const HalcyraRoom& room, int layer)
{
	text += std::string(MapNames::LAYERS[layer]) + "\n";
	for (int row = 0; row < HalcyraRoom::ROWS; ++row)
	{
		for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
			text += CellSymbols::Text(legend.SymbolOf(room.Cell(layer, column, row)));
		text += "\n";
	}
}

bool MapText::PutRegion(const ScrollRegion& region)
{
	const std::string place = "the region at " + MapNames::Place(region.left, region.top);
	// The text holds a size, not the far corner: left 10 and right 42 give width 32. Widening
	// before the subtraction keeps far apart corners from overflowing.
	text += "region " + Numbers(region.left, region.top) + " " +
	        Numbers((int64_t)region.right - region.left, (int64_t)region.bottom - region.top);
	if (region.hasColour)
		text += " colour " + Hex(ColourWord(region.colour), "%08" PRIX32);
	else if (ColourWord(region.colour) != ColourWord(DEFAULT_COLOUR))
	{
		// A colour that is stored but switched off would be lost in the text, so the region is
		// refused unless that colour is the default one.
		error = place + " keeps the colour " + Hex(ColourWord(region.colour), "%08" PRIX32) +
		        " without using it, which no region line can say";
		return false;
	}
	const std::string meta = region.metadata.GetText();
	// Meta runs to the end of the line, so it has to come last and must not hold a line break.
	if (!LineWords::FitsRest(meta))
	{
		error = place + " has meta text with line breaks or blanks around it, which no region line can hold";
		return false;
	}
	if (!meta.empty())
		text += " meta " + meta;
	text += "\n";
	return true;
}

bool MapText::PutName(const char* what, const NHashedString& name, bool bare)
{
	// The null name is singled out before its string is asked for, and is written like an empty
	// name.
	const char* const stored = name == NHashedString() ? nullptr : name.getString();
	std::string written;
	if (!LineWords::NameText(stored ? stored : "", bare, written))
	{
		error = "an exit's " + std::string(what) + " \"" + stored + "\" holds a double quote or a line break";
		return false;
	}
	text += " " + std::string(what) + " " + written;
	return true;
}
