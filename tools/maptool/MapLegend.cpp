/*
 * Keeps the characters and cells of a map's legend and translates between them both ways. Define
 * checks a line's character and leaves the rest to ReadValue, and Text writes lines in the same
 * form. Lookups scan the entries from the front, so the earliest match wins. Define never makes an
 * entry for '.': Find and SymbolOf answer for the empty cell on their own.
 */
#include "MapLegend.h"

#include <climits>

#include "CellSymbols.h"
#include "LineWords.h"

namespace
{
const char* const FORMS = "expected a legend line 'C = SHEET COLUMN ROW', 'C = SHEET anim INDEX' or "
                          "'C = SHEET custom INDEX' with one character C";

// Columns, rows and indices from 0 to 127; the map file would hand larger ones back negative.
bool InRange(const char* what, long value, std::string& error)
{
	// The result is whether error is empty, so it must come in empty. A value of 200 gets the
	// message that the game reads it as -56.
	if (value < 0)
		error = std::string(what) + " " + std::to_string(value) + " is below 0; '.' is the empty cell";
	else if (value > MapLegend::MOST_INDEX)
		error = std::string(what) + " " + std::to_string(value) + " is above " +
		        std::to_string(MapLegend::MOST_INDEX) + ": the map file keeps it in a signed byte, " +
		        "which the game reads as " + std::to_string((int8_t)value);
	return error.empty();
}
} // namespace

bool MapLegend::Same(const HalcyraTile& a, const HalcyraTile& b)
{
	return a.column == b.column && a.row == b.row && a.kind == b.kind && a.sheet == b.sheet;
}

bool MapLegend::CanShow(const HalcyraTile& tile)
{
	if (Same(tile, Empty()))
		return true;
	// An index cell must have row 0, because Text writes no row for it and ReadValue would give 0
	// back.
	const bool index = tile.kind == HalcyraTile::KIND_ANIMATED || tile.kind == HalcyraTile::KIND_CUSTOM;
	return (tile.kind == HalcyraTile::KIND_PLAIN || index) && tile.sheet >= 0 && tile.sheet <= MOST_SHEET &&
	       tile.column >= 0 && tile.column <= MOST_INDEX && tile.row >= 0 &&
	       tile.row <= (index ? 0 : MOST_INDEX);
}

bool MapLegend::Define(const std::string& line, std::string& error)
{
	const size_t blank = line.find_first_of(" \t");
	std::vector<int> symbols;
	std::string ignored;
	// The first word must be exactly one character, counted in code points and not in bytes. A
	// line that starts with a blank gives an empty word and fails here too.
	if (blank == std::string::npos || !CellSymbols::Split(line.substr(0, blank), symbols, ignored) ||
	    symbols.size() != 1)
	{
		error = std::string(FORMS) + ", found '" + line + "'";
		return false;
	}
	const int symbol = symbols[0];
	// Holds looks only at the entries, so '.' needs its own test.
	if (symbol == EMPTY_SYMBOL || Holds(symbol))
	{
		error = CellSymbols::Quoted(symbol) + (symbol == EMPTY_SYMBOL
		                                           ? " is the empty cell and takes no legend line"
		                                           : " is in the legend twice");
		return false;
	}
	HalcyraTile tile;
	if (!ReadValue(line.substr(blank), tile, error))
		return false;
	Add(symbol, tile);
	return true;
}

bool MapLegend::ReadValue(const std::string& text, HalcyraTile& tile, std::string& error)
{
	LineWords words(text);
	int32_t sheet = 0;
	int32_t first = 0;
	int32_t second = 0;
	if (!words.Take("=") || !words.Integer(INT_MIN, INT_MAX, sheet))
	{
		error = FORMS;
		return false;
	}
	tile = HalcyraTile{0, 0, HalcyraTile::KIND_PLAIN, sheet};
	// Take leaves the line alone when the word is not the keyword. So "= 2 5 7" goes on to column
	// 5 and row 7 of sheet 2, while "= 2 anim 5" gives column 5 and row 0.
	if (words.Take("anim"))
		tile.kind = HalcyraTile::KIND_ANIMATED;
	else if (words.Take("custom"))
		tile.kind = HalcyraTile::KIND_CUSTOM;
	const bool plain = tile.kind == HalcyraTile::KIND_PLAIN;
	// Numbers are read in the full int range first, so that 300 gets a message about its range and
	// not about the form of the line.
	if (!words.Integer(INT_MIN, INT_MAX, first) || (plain && !words.Integer(INT_MIN, INT_MAX, second)) ||
	    !words.AtEnd())
	{
		error = FORMS;
		return false;
	}
	if (sheet < 0 || sheet > MOST_SHEET)
	{
		error = "sheet " + std::to_string(sheet) + " lies outside 0 to " + std::to_string(MOST_SHEET);
		return false;
	}
	if (!InRange(plain ? "column" : "index", first, error) || (plain && !InRange("row", second, error)))
		return false;
	tile.column = first;
	tile.row = second;
	return true;
}

bool MapLegend::Find(int symbol, HalcyraTile& tile) const
{
	const Entry* const entry = EntryOf(symbol);
	if (symbol != EMPTY_SYMBOL && !entry)
		return false;
	tile = entry ? entry->tile : Empty();
	return true;
}

int MapLegend::SymbolOf(const HalcyraTile& tile) const
{
	if (Same(tile, Empty()))
		return EMPTY_SYMBOL;
	for (const Entry& entry : entries)
	{
		if (Same(entry.tile, tile))
			return entry.symbol;
	}
	return 0;
}

void MapLegend::Add(int symbol, const HalcyraTile& tile)
{
	entries.push_back(Entry{symbol, tile});
}

bool MapLegend::Assign(const HalcyraTile& tile, const MapLegend& other)
{
	// The loop ends at the 0 that Pool returns past its last character. Asking the other legend
	// too keeps one character from standing for different cells in the two.
	for (size_t i = 0; int symbol = CellSymbols::Pool(i); ++i)
	{
		if (!Holds(symbol) && !other.Holds(symbol))
		{
			Add(symbol, tile);
			return true;
		}
	}
	return false;
}

bool MapLegend::Holds(int symbol) const
{
	return EntryOf(symbol) != nullptr;
}

MapLegend MapLegend::Kept(const std::vector<HalcyraTile>& tiles) const
{
	MapLegend kept;
	for (const Entry& entry : entries)
	{
		for (const HalcyraTile& tile : tiles)
		{
			// SymbolOf is nonzero for a cell already kept and for the empty cell, so neither a
			// repeated tile nor an empty one adds a line.
			if (Same(entry.tile, tile) && !kept.SymbolOf(tile))
				kept.Add(entry.symbol, tile);
		}
	}
	return kept;
}

// The pointer holds only until the next Add, which may move the entries.
const MapLegend::Entry* MapLegend::EntryOf(int symbol) const
{
	for (const Entry& entry : entries)
	{
		if (entry.symbol == symbol)
			return &entry;
	}
	return nullptr;
}

std::string MapLegend::Text() const
{
	std::string text;
	for (const Entry& entry : entries)
	{
		const HalcyraTile& tile = entry.tile;
		text += CellSymbols::Text(entry.symbol) + " = " + std::to_string(tile.sheet) + " ";
		if (tile.kind == HalcyraTile::KIND_ANIMATED)
			text += "anim ";
		else if (tile.kind == HalcyraTile::KIND_CUSTOM)
			text += "custom ";
		text += std::to_string(tile.column);
		if (tile.kind == HalcyraTile::KIND_PLAIN)
			text += " " + std::to_string(tile.row);
		text += "\n";
	}
	return text;
}
