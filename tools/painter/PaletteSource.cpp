/*
 * Reads a palette source into 256 colours. Read looks at the first line to choose the form: a
 * signal line goes to ReadSignal and must stand alone, while other sources go line by line to
 * ReadEntry, after which every index is checked for a colour. A fault can leave the palette partly
 * filled, so its colours are for use only after Read succeeds.
 */
#include "PaletteSource.h"

#include <cstdio>

#include "LegendValue.h"
#include "SourceWords.h"

namespace
{
const size_t RGB_DIGITS = 6;

std::string Hex(int index)
{
	char text[8];
	snprintf(text, sizeof text, "%02X", index);
	return text;
}
} // namespace

bool PaletteSource::Read(const std::string& path)
{
	if (!lines.Read(path))
		return false;
	SourceLines::Line line;
	if (lines.Next(line) && SourceWords::Split(line.text)[0] == "signal")
	{
		if (!ReadSignal(line))
			return false;
		return !lines.Next(line) ||
		       lines.Fail(line.number, "a signal palette is made from its one line alone");
	}
	// Holds the line each entry was given on, with 0 for not yet given; it serves both the
	// duplicate and the missing test.
	std::array<int, Palette::SIZE> givenOn{};
	// The first line was already taken by the test for 'signal'. In a source without lines its
	// text is still empty, so the loop is skipped and entry 00 is reported missing.
	for (bool more = !line.text.empty(); more; more = lines.Next(line))
	{
		if (!ReadEntry(line, givenOn))
			return false;
	}
	for (int i = 0; i < Palette::SIZE; ++i)
	{
		if (givenOn[i] == 0)
			return lines.Fail(0,
			                  "entry " + Hex(i) + " is missing: a palette lists all 256 entries, 00 to FF");
	}
	return true;
}

bool PaletteSource::ReadSignal(const SourceLines::Line& line)
{
	const std::vector<std::string> words = SourceWords::Split(line.text);
	float tint, iScalar, qScalar;
	if (words.size() != 4 || !SourceWords::ReadFloat(words[1], tint) ||
	    !SourceWords::ReadFloat(words[2], iScalar) || !SourceWords::ReadFloat(words[3], qScalar))
		return lines.Fail(line.number, "expected 'signal TINT I Q' with three numbers");
	if (iScalar <= 0.0f || qScalar <= 0.0f)
		return lines.Fail(line.number, "the I and Q weights must be above 0");
	palette = Palette::Signal(tint, iScalar, qScalar);
	return true;
}

bool PaletteSource::ReadEntry(const SourceLines::Line& line, std::array<int, Palette::SIZE>& givenOn)
{
	const std::string expected = "expected 'II = RRGGBB', an entry from 00 to FF and its colour (or the "
	                             "palette's one line 'signal TINT I Q')";
	const size_t equals = line.text.find('=');
	if (equals == std::string::npos)
		return lines.Fail(line.number, expected);
	const std::string colourText = SourceWords::Trim(line.text.substr(equals + 1));
	LegendValue index, colour;
	std::string error;
	if (!LegendValue::Parse(SourceWords::Trim(line.text.substr(0, equals)), index, error) ||
	    !LegendValue::Parse(colourText, colour, error))
		return lines.Fail(line.number, error);
	// Both sides go through the same parser, so only here is the left held to an index and the
	// right to a six-digit colour.
	if (index.isColour || !colour.isColour || colourText.size() != RGB_DIGITS)
		return lines.Fail(line.number, expected);
	if (givenOn[index.index] != 0)
		return lines.Fail(line.number, "entry " + Hex(index.index) + " is given twice (first on line " +
		                                   std::to_string(givenOn[index.index]) + ")");
	givenOn[index.index] = line.number;
	palette.colours[index.index] = colour.colour;
	return true;
}
