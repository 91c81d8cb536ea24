/*
 * Reads a sheet's text line by line into a PerPaletteDatum. Read hands each line to Run, which
 * finds its command in COMMANDS and calls the matching method with the rest of the words. A custom
 * tile spans several lines, so customLine remembers that one is open, and CloseCustom checks it
 * when another command or the end of the text comes. Results go straight into the caller's sheet,
 * which may be partly filled when Read answers false.
 */
#include "SheetSource.h"

#include <climits>

#include "CellSymbols.h"
#include "CollisionSymbols.h"
#include "LineWords.h"
#include "PerPaletteDatum.h"
#include "SourceWords.h"
#include "XMLCheck.h"

namespace
{
// "C,R", a sheet cell of a frame, neither negative.
bool ReadFrame(const std::string& word, AnimatedTileFrame& frame)
{
	// "12,3" becomes column 12 and row 3. The upper bound on both numbers keeps the casts below
	// from losing anything, and the frame is left alone unless both parts are read.
	const size_t comma = word.find(',');
	long column = 0;
	long row = 0;
	if (comma == std::string::npos ||
	    !SourceWords::ReadInteger(word.substr(0, comma), 0, INT32_MAX, column) ||
	    !SourceWords::ReadInteger(word.substr(comma + 1), 0, INT32_MAX, row))
		return false;
	frame.column = (int32_t)column;
	frame.row = (int32_t)row;
	return true;
}

std::string Quoted(const std::string& name)
{
	return "\"" + name + "\"";
}
} // namespace

// Run and IsCommandLine both use this table, so a command added here also ends a block of
// collision rows.
const SheetSource::Command SheetSource::COMMANDS[] = {
    {"collision", &SheetSource::ReadCollision, false},
    {"anim", &SheetSource::ReadAnimated, false},
    {"custom", &SheetSource::ReadCustom, false},
    {"state", &SheetSource::ReadState, true},
};

bool SheetSource::Read(const std::string& path, PerPaletteDatum& target)
{
	sheet = &target;
	if (!lines.Read(path))
		return false;
	SourceLines::Line line;
	while (lines.Next(line))
	{
		if (!Run(line))
			return false;
	}
	// The last custom tile has no command after it to close it, so its states are counted here.
	return CloseCustom();
}

bool SheetSource::IsCommandLine(const std::string& text)
{
	// Takes the first word without a check, so the text must hold at least one.
	return SourceWords::Named(COMMANDS, SourceWords::Split(text)[0]) != nullptr;
}

bool SheetSource::Run(const SourceLines::Line& line)
{
	LineWords words(line.text);
	std::string name;
	words.Word(name);
	const Command* const command = SourceWords::Named(COMMANDS, name);
	if (!command)
		return lines.Fail(line.number, "unknown command '" + name + "'");
	// Runs before the command does, so a tile short of states is reported ahead of any fault on
	// the new line. A second 'custom' line closes the first tile in the same way.
	if (!command->inCustom && !CloseCustom())
		return false;
	return (this->*command->run)(words, line.number);
}

bool SheetSource::CloseCustom()
{
	if (customLine == 0)
		return true;
	// The open tile is the last one pushed; ReadState relies on the same rule.
	const CustomTile& tile = sheet->customTiles[sheet->customTiles.count - 1];
	// The fault is placed at the 'custom' line, since the line that revealed it may lie far below
	// or not exist.
	if (tile.states.count < 2)
		return lines.Fail(customLine, "the custom tile " + Quoted(tile.name.GetText()) + " has " +
		                                  std::to_string(tile.states.count) +
		                                  " states; a custom tile has at least two 'state' lines");
	customLine = 0;
	return true;
}

bool SheetSource::ReadCollision(LineWords& words, int line)
{
	if (!words.AtEnd())
		return lines.Fail(line, "'collision' stands alone; its rows follow it");
	if (collisionGiven)
		return lines.Fail(line, "the collision grid is given twice");
	collisionGiven = true;
	const std::vector<SourceLines::Line> rows = lines.Block(IsCommandLine);
	if (rows.empty())
		return lines.Fail(line, "no rows follow");
	// Rows are gathered first, because the grid can only be sized and laid out once the number of
	// rows and their common width are known.
	std::vector<std::vector<uint8_t>> types(rows.size());
	for (size_t r = 0; r < rows.size(); ++r)
	{
		if (!ReadCollisionRow(rows[r], types[r]))
			return false;
		// The first row sets the width, and a longer or shorter one is refused; otherwise the copy
		// below would leave gaps or run past the grid.
		if (types[r].size() != types[0].size())
			return lines.Fail(rows[r].number, "row has " + std::to_string(types[r].size()) + " cells, not " +
			                                      std::to_string(types[0].size()) + " as the first row");
	}
	sheet->collisionStride = (int32_t)rows.size();
	sheet->collisionColumns = (int32_t)types[0].size();
	sheet->collision.setSize((unsigned int)(rows.size() * types[0].size()));
	// The grid is stored column by column, which is why the stride is the number of rows. With 3
	// rows, the cell at column 2, row 1 goes to 2 * 3 + 1 = 7.
	for (size_t r = 0; r < rows.size(); ++r)
		for (size_t c = 0; c < types[r].size(); ++c)
			sheet->collision[(unsigned int)(c * rows.size() + r)] = types[r][c];
	return true;
}

bool SheetSource::ReadCollisionRow(const SourceLines::Line& row, std::vector<uint8_t>& types)
{
	std::vector<int> symbols;
	std::string error;
	if (!CellSymbols::Split(row.text, symbols, error))
		return lines.Fail(row.number, error);
	for (size_t c = 0; c < symbols.size(); ++c)
	{
		// The cell number in the message counts from 0.
		uint8_t type = 0;
		if (!CollisionSymbols::Type(symbols[c], type))
			return lines.Fail(row.number, CellSymbols::Quoted(symbols[c]) + " at cell " + std::to_string(c) +
			                                  " is no collision type; the types are " +
			                                  CollisionSymbols::All());
		types.push_back(type);
	}
	return true;
}

bool SheetSource::ReadAnimated(LineWords& words, int line)
{
	std::string name;
	if (!words.Name(name))
		return lines.Fail(line, "expected 'anim NAME period P [random 0|1] frames C,R...'");
	AnimatedTile tile;
	tile.name = name.c_str();
	const std::string which = "the animated tile " + Quoted(name);
	bool periodGiven = false;
	bool randomGiven = false;
	std::string field;
	// Stops at "frames" or at the end of the line. When "frames" is missing, no words are left for
	// the frame loop and the line is refused for having no frames.
	while (words.Word(field) && field != "frames")
	{
		// A second 'period' fails this test and falls through to the last branch, which reports it
		// as repeated; 'random' works the same way.
		if (field == "period" && !periodGiven)
		{
			std::string word;
			words.Word(word);
			if (!SourceWords::ReadFloat(word, tile.period) || tile.period <= 0.0f)
				return lines.Fail(line, which + " needs a period of seconds above 0, found '" + word + "'");
			periodGiven = true;
		}
		else if (field == "random" && !randomGiven)
		{
			int32_t random = 0;
			if (!words.Integer(0, 1, random))
				return lines.Fail(line, "expected 'random 0' or 'random 1'");
			tile.randomPhase = (uint8_t)random;
			randomGiven = true;
		}
		else
			return lines.Fail(line,
			                  "unknown or repeated field '" + field + "': period and random, then frames");
	}
	if (!periodGiven)
		return lines.Fail(line, which + " has no period");
	// Every word after "frames" must be a frame, so period and random cannot follow it.
	for (std::string word; words.Word(word);)
	{
		AnimatedTileFrame frame;
		if (!ReadFrame(word, frame))
			return lines.Fail(line, "the frame '" + word + "' of " + which +
			                            " is not C,R, a sheet column and row of 0 or more");
		tile.frames.push(frame);
	}
	if (tile.frames.count == 0)
		return lines.Fail(line, which + " has no frames");
	// Pushed only after the whole line has passed, so a refused tile never reaches the sheet.
	sheet->animatedTiles.push(tile);
	return true;
}

bool SheetSource::ReadCustom(LineWords& words, int line)
{
	CustomTile tile;
	std::string name;
	std::string properties;
	if (!words.Name(name))
		return lines.Fail(line, "expected 'custom NAME [props XML]'");
	if (!ReadProperties(words, line, properties))
		return false;
	tile.name = name.c_str();
	tile.properties = properties.c_str();
	// The tile goes in without states, and the 'state' lines add to it there. Setting customLine
	// is what opens it, so the two steps belong together.
	sheet->customTiles.push(tile);
	customLine = line;
	return true;
}

bool SheetSource::ReadState(LineWords& words, int line)
{
	// A 'collision' or 'anim' line closes the tile, so a 'state' after one of them is refused even
	// though a custom tile came earlier.
	if (customLine == 0)
		return lines.Fail(line, "'state' belongs to a custom tile: a 'custom NAME' line comes first");
	CustomTileState state;
	std::string name;
	std::string properties;
	if (!words.Name(name) || !words.Integer(0, INT32_MAX, state.column) ||
	    !words.Integer(0, INT32_MAX, state.row))
		return lines.Fail(line,
		                  "expected 'state NAME C R [props XML]' with a sheet column and row of 0 or more");
	if (!ReadProperties(words, line, properties))
		return false;
	state.name = name.c_str();
	state.properties = properties.c_str();
	sheet->customTiles[sheet->customTiles.count - 1].states.push(state);
	return true;
}

bool SheetSource::ReadProperties(LineWords& words, int line, std::string& properties)
{
	// Props are optional, and the caller's string stays empty without them.
	if (words.AtEnd())
		return true;
	if (!words.Take("props"))
		return lines.Fail(line, "expected 'props XML' or the end of the line");
	// The XML takes the rest of the line, so no field can follow it.
	properties = words.Rest();
	const std::string problem = XMLCheck::Problem(properties);
	// Depends on Fail answering false, which makes the whole expression false when there is a
	// problem.
	return problem.empty() || lines.Fail(line, "the props do not read as XML: " + problem);
}
