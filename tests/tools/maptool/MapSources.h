#pragma once

#include <string>
#include <vector>

// Map sources written for the tests: grids of 28 rows of 32 characters and rooms around them.
namespace MapSources
{
struct Cell
{
	int column;
	int row;
	std::string symbol;
};

// A grid of fill but for the cells, a line per row, row 0 first.
inline std::string Rows(const std::vector<Cell>& cells = {}, const std::string& fill = ".")
{
	std::vector<std::vector<std::string>> grid(28, std::vector<std::string>(32, fill));
	for (const Cell& cell : cells)
		grid[(size_t)cell.row][(size_t)cell.column] = cell.symbol;
	std::string text;
	for (const auto& row : grid)
	{
		for (const std::string& symbol : row)
			text += symbol;
		text += "\n";
	}
	return text;
}

// "room X Y", the room's other lines, and a bg grid of the cells.
inline std::string Room(int x, int y, const std::string& lines = "", const std::vector<Cell>& cells = {})
{
	return "room " + std::to_string(x) + " " + std::to_string(y) + "\n" + lines + "bg\n" + Rows(cells) + "\n";
}
} // namespace MapSources
