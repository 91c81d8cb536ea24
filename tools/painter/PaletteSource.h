#pragma once

#include <array>
#include <string>

#include "Palette.h"
#include "SourceLines.h"

// A palette source: either the one line "signal TINT I Q", the signal palette at those settings,
// or one line "II = RRGGBB" for each of the 256 entries 00 to FF, in any order.
class PaletteSource
{
public:
	// False, with Error() naming file and line, at the first fault.
	bool Read(const std::string& path);

	const Palette& Colours() const { return palette; }
	const std::string& Error() const { return lines.Error(); }

private:
	bool ReadSignal(const SourceLines::Line& line);
	bool ReadEntry(const SourceLines::Line& line, std::array<int, Palette::SIZE>& givenOn);

	SourceLines lines;
	Palette palette;
};
