/*
 * Writes a sheet's data as text in the order collision grid, animated tiles, custom tiles with
 * their states. Write drives the Put methods, which append to one shared text and stop at the
 * first value the text cannot hold, with the reason in error. The text may be partly filled then,
 * so it counts only when the answer is true.
 */
#include "SheetText.h"

#include "CollisionSymbols.h"
#include "LineWords.h"
#include "PerPaletteDatum.h"
#include "SourceWords.h"

bool SheetText::Write(const PerPaletteDatum& sheet, std::string& text, std::string& error)
{
	// The blank lines between parts depend on whether anything has been written yet, so old text
	// has to go first.
	text.clear();
	if (!PutCollision(sheet, text, error))
		return false;
	// One blank line parts the grid from the animated tiles, and none is put when there is no
	// grid.
	if (sheet.animatedTiles.count > 0)
		text += text.empty() ? "" : "\n";
	for (const AnimatedTile& tile : sheet.animatedTiles)
	{
		if (!PutName("anim", tile.name.GetText(), text, error))
			return false;
		text += " period " + SourceWords::FloatText(tile.period) + " random " +
		        std::to_string(tile.randomPhase) + " frames";
		for (const AnimatedTileFrame& frame : tile.frames)
			text += " " + std::to_string(frame.column) + "," + std::to_string(frame.row);
		text += "\n";
	}
	for (const CustomTile& tile : sheet.customTiles)
	{
		text += text.empty() ? "" : "\n";
		if (!PutName("custom", tile.name.GetText(), text, error) ||
		    !PutProperties("custom", tile.properties.GetText(), text, error))
			return false;
		// States are written in stored order, which carries meaning: the first is the default.
		for (const CustomTileState& state : tile.states)
		{
			if (!PutName("state", state.name.GetText(), text, error))
				return false;
			text += " " + std::to_string(state.column) + " " + std::to_string(state.row);
			if (!PutProperties("state", state.properties.GetText(), text, error))
				return false;
		}
	}
	return true;
}

bool SheetText::PutCollision(const PerPaletteDatum& sheet, std::string& text, std::string& error)
{
	// Both sizes at 0 mean there is no grid, which is fine and writes nothing. A single 0, such as
	// 4 rows of 0 columns, or a negative size is refused below.
	if (sheet.collisionStride == 0 && sheet.collisionColumns == 0)
		return true;
	if (sheet.collisionStride <= 0 || sheet.collisionColumns <= 0)
	{
		error = "a collision grid of " + std::to_string(sheet.collisionStride) + " rows and " +
		        std::to_string(sheet.collisionColumns) + " columns has no rows to write";
		return false;
	}
	text += "collision\n";
	for (int32_t row = 0; row < sheet.collisionStride; ++row)
	{
		for (int32_t column = 0; column < sheet.collisionColumns; ++column)
		{
			// Cells lie column by column: with a stride of 3, column 2, row 1 is at 2 * 3 + 1 = 7.
			// The product is taken in 64 bits so that it cannot overflow before the cast.
			const uint8_t type =
			    sheet.collision[(unsigned int)((int64_t)column * sheet.collisionStride + row)];
			const char symbol = CollisionSymbols::Symbol(type);
			if (!symbol)
			{
				error = "the collision grid holds type " + std::to_string(type) + " at column " +
				        std::to_string(column) + ", row " + std::to_string(row) + ", which no sheet stores";
				return false;
			}
			text += symbol;
		}
		text += "\n";
	}
	return true;
}

bool SheetText::PutName(const char* what, const char* name, std::string& text, std::string& error)
{
	std::string written;
	// False asks for the name never to be written bare.
	if (!LineWords::NameText(name, false, written))
	{
		error = "the " + std::string(what) + " name \"" + name + "\" holds a double quote or a line break";
		return false;
	}
	text += std::string(what) + " " + written;
	return true;
}

bool SheetText::PutProperties(const char* what, const char* properties, std::string& text, std::string& error)
{
	// Props run to the end of their line, so a line break inside would cut them in two.
	if (!LineWords::FitsRest(properties))
	{
		error = "the props of a " + std::string(what) + " have line breaks or blanks around them";
		return false;
	}
	// Ends the line with or without props, so callers add no line break of their own.
	text += *properties ? std::string(" props ") + properties + "\n" : "\n";
	return true;
}
