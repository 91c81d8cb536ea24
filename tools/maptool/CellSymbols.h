#pragma once

#include <string>
#include <vector>

// The characters grid rows are drawn with: one Unicode character per cell, in UTF-8, so that a
// legend can hold far more than the printable ASCII characters.
class CellSymbols
{
public:
	// The characters of a row; false, with the reason, for a row with a blank, a tab, a control
	// character or bytes that are no UTF-8 text.
	static bool Split(const std::string& row, std::vector<int>& symbols, std::string& error);
	// The character in UTF-8.
	static std::string Text(int symbol);
	// The character quoted for a message.
	static std::string Quoted(int symbol);
	// A character that can stand in a grid: printable and no kind of blank.
	static bool IsSymbol(int symbol);
	// The characters a dump gives to cell values in turn: letters, digits and ASCII signs first,
	// then letters of other scripts and box-drawing signs; 0 past the last.
	static int Pool(size_t index);
};
