/*
 * Turns UTF-8 grid rows into code points and back, one code point per cell. Split decodes a row
 * and checks its characters with Text and IsSymbol, while Pool supplies characters for new cell
 * values. No state is kept, and code point 0 is never a symbol, so Pool can return it to say that
 * it is spent.
 */
#include "CellSymbols.h"

#include <cstdio>

#include "NCodePoint.h"

namespace
{
const int LAST_CODE_POINT = 0x10FFFF;

struct Range
{
	int first;
	int last;
};

// In the order a dump hands them out; '.' is the empty cell and never handed out.
const Range POOL[] = {
    {'A', 'Z'},     {'a', 'z'},     {'0', '9'},     {'!', '-'},       {'/', '/'},    {':', '@'},
    {'[', '`'},     {'{', '~'},     {0xC0, 0xD6},   {0xD8, 0xF6},     {0xF8, 0x17F}, {0x391, 0x3A1},
    {0x3A3, 0x3A9}, {0x3B1, 0x3C9}, {0x410, 0x44F}, {0x2500, 0x259F},
};

// Blanks and invisible format characters, which a reader cannot tell apart in a grid.
const Range UNSEEN[] = {
    {0, 0x20},        {0x7F, 0xA0},     {0xAD, 0xAD},     {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x206F}, {0x3000, 0x3000}, {0xD800, 0xDFFF}, {0xFEFF, 0xFEFF},
};

bool IsIn(int symbol, const Range& range)
{
	return symbol >= range.first && symbol <= range.last;
}
} // namespace

bool CellSymbols::Split(const std::string& row, std::vector<int>& symbols, std::string& error)
{
	symbols.clear();
	for (size_t at = 0; at < row.size();)
	{
		const std::string cell = "cell " + std::to_string(symbols.size());
		if (row[at] == ' ' || row[at] == '\t')
		{
			error = "a blank or tab at " + cell + ": grids take none";
			return false;
		}
		int length = 0;
		const int symbol = NUTF8Helper::GetCodePoint((const unsigned char*)row.c_str() + at, &length);
		// Encoding the code point again and comparing it with the bytes read refuses overlong
		// forms and broken sequences, whatever the decoder makes of them. A length of 0 would also
		// leave the loop standing still.
		if (length == 0 || Text(symbol) != row.substr(at, (size_t)length))
		{
			char byte[8];
			snprintf(byte, sizeof byte, "%02X", (unsigned char)row[at]);
			error = "the byte " + std::string(byte) + " at " + cell + " starts no UTF-8 character";
			return false;
		}
		if (!IsSymbol(symbol))
		{
			error = "the unseen character " + Quoted(symbol) + " at " + cell + " cannot stand in a grid";
			return false;
		}
		symbols.push_back(symbol);
		at += (size_t)length;
	}
	return true;
}

// The lead byte holds the top bits and each further byte six more: 0xE9 becomes C3 A9, from 0xC0 |
// 3 and 0x80 | 0x29.
std::string CellSymbols::Text(int symbol)
{
	std::string text;
	if (symbol < 0x80)
		return text + (char)symbol;
	if (symbol < 0x800)
		return text + (char)(0xC0 | symbol >> 6) + (char)(0x80 | (symbol & 0x3F));
	if (symbol < 0x10000)
		return text + (char)(0xE0 | symbol >> 12) + (char)(0x80 | (symbol >> 6 & 0x3F)) +
		       (char)(0x80 | (symbol & 0x3F));
	return text + (char)(0xF0 | symbol >> 18) + (char)(0x80 | (symbol >> 12 & 0x3F)) +
	       (char)(0x80 | (symbol >> 6 & 0x3F)) + (char)(0x80 | (symbol & 0x3F));
}

std::string CellSymbols::Quoted(int symbol)
{
	if (IsSymbol(symbol))
		return "'" + Text(symbol) + "'";
	char text[16];
	snprintf(text, sizeof text, "U+%04X", symbol);
	return text;
}

bool CellSymbols::IsSymbol(int symbol)
{
	if (symbol < 0 || symbol > LAST_CODE_POINT)
		return false;
	for (const Range& range : UNSEEN)
	{
		if (IsIn(symbol, range))
			return false;
	}
	return true;
}

// Walks the ranges, taking the size of each one passed off the index: 30 passes the 26 capitals,
// leaving 4, which gives 'e'.
int CellSymbols::Pool(size_t index)
{
	for (const Range& range : POOL)
	{
		const size_t size = (size_t)(range.last - range.first + 1);
		if (index < size)
			return range.first + (int)index;
		index -= size;
	}
	return 0;
}
