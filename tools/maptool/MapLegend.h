#pragma once

#include <string>
#include <vector>

#include "HalcyraTile.h"

// The characters map grids are drawn with, each standing for one cell: a plain tile by sheet,
// column and row, or an animated or custom tile by sheet and index into that sheet's list, whose
// row is written 0. The lines read "C = SHEET COLUMN ROW", "C = SHEET anim INDEX" and
// "C = SHEET custom INDEX"; '.' always stands for the empty cell.
class MapLegend
{
public:
	static constexpr int EMPTY_SYMBOL = '.';
	// Map files store columns, rows and indices in signed bytes and sheets in unsigned ones.
	static constexpr long MOST_INDEX = 127;
	static constexpr long MOST_SHEET = 255;

	// The cell '.' stands for, which also fills a layer the text leaves out.
	static constexpr HalcyraTile Empty() { return HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0}; }
	static bool Same(const HalcyraTile& a, const HalcyraTile& b);
	// The empty cell, or a cell a legend line can name.
	static bool CanShow(const HalcyraTile& tile);

	// Adds the cell of a legend line; false, with the reason, for a line that names none, or for a
	// character the legend already holds.
	bool Define(const std::string& line, std::string& error);
	// The cell a character stands for; false when the legend lacks the character.
	bool Find(int symbol, HalcyraTile& tile) const;
	// The first character that stands for the cell; 0 when none does.
	int SymbolOf(const HalcyraTile& tile) const;
	// The cell under its character, which neither this legend nor the other holds yet.
	void Add(int symbol, const HalcyraTile& tile);
	// Adds the cell under the first character of the pool (CellSymbols::Pool) that neither this
	// legend nor the other holds; false when the pool is spent.
	bool Assign(const HalcyraTile& tile, const MapLegend& other);
	bool Holds(int symbol) const;
	// The lines of this legend whose cells are among the tiles, in this legend's order; a cell held
	// under two characters keeps its first.
	MapLegend Kept(const std::vector<HalcyraTile>& tiles) const;

	// The legend lines in the order the cells were added, one per line.
	std::string Text() const;

private:
	struct Entry
	{
		int symbol;
		HalcyraTile tile;
	};
	std::vector<Entry> entries;

	static bool ReadValue(const std::string& text, HalcyraTile& tile, std::string& error);
	const Entry* EntryOf(int symbol) const;
};
