#pragma once

#include <string>
#include <vector>

#include "SourceLines.h"

class LineWords;
struct PerPaletteDatum;

// The text form of one tile sheet's three data files, one command a line ("#" starts a comment
// line):
//   collision          a block of rows, one per sheet row, each of one character per 8 x 8 sheet
//                      cell (CollisionSymbols), all as wide
//   anim NAME period P [random 0|1] frames C,R...
//                      an animated tile: P seconds, above 0, for one pass through its frames;
//                      random 1 starts each placed tile at a phase of its own
//   custom NAME [props XML]
//   state NAME C R [props XML]
//                      a custom tile with its states, at least two: 0 the default, 1 the other
// A NAME is quoted or one word. The whole sheet is read and checked before anything is written.
class SheetSource
{
public:
	// False, with Error() naming file and line, at the first fault.
	bool Read(const std::string& path, PerPaletteDatum& sheet);

	const std::string& Error() const { return lines.Error(); }

private:
	struct Command
	{
		const char* name;
		bool (SheetSource::*run)(LineWords& words, int line);
		// State lines follow a custom tile; the others end it.
		bool inCustom;
	};
	static const Command COMMANDS[];

	SourceLines lines;
	PerPaletteDatum* sheet = nullptr;
	bool collisionGiven = false;
	// The line of the custom tile whose states are being read; 0 when none is.
	int customLine = 0;

	// Rows never hold blanks, so a line that starts with a command's name and a blank ends them.
	static bool IsCommandLine(const std::string& text);
	bool Run(const SourceLines::Line& line);
	// The custom tile being read has its states.
	bool CloseCustom();

	bool ReadCollision(LineWords& words, int line);
	bool ReadAnimated(LineWords& words, int line);
	bool ReadCustom(LineWords& words, int line);
	bool ReadState(LineWords& words, int line);

	bool ReadCollisionRow(const SourceLines::Line& row, std::vector<uint8_t>& types);
	// The text after "props", which must read as XML; empty when the line ends first.
	bool ReadProperties(LineWords& words, int line, std::string& properties);
};
