#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Canvas.h"
#include "Legend.h"
#include "SourceLines.h"

// A paint source: images declared one after another, each painted by the lines that follow it
// with the characters of the legend, from rows of text, named stamps and recipes. Legend lines
// and rows come in blocks under their command, up to a blank line or the next command. The whole
// source is painted in memory before anything is written, so a fault leaves no output.
class PaintSource
{
public:
	// Reads and paints the source; false, with Error() naming file and line, at the first fault.
	bool Paint(const std::string& path);

	const std::vector<std::unique_ptr<Canvas>>& Canvases() const { return canvases; }
	const Legend& GetLegend() const { return legend; }
	const std::string& Error() const { return lines.Error(); }

private:
	using Rows = std::vector<SourceLines::Line>;
	struct Command
	{
		const char* form;
		bool (PaintSource::*run)(const Arguments& args, int line);
		bool paints;
	};
	static const Command COMMANDS[];

	// Rows never hold blanks, so a line that starts with a command's name and a blank (or is a
	// command without arguments) ends the block before it.
	static bool IsCommandLine(const std::string& text);
	bool Run(const SourceLines::Line& line);

	bool DeclareImage(const Arguments& args, int line);
	bool DefineColours(const Arguments& args, int line);
	bool Grid(const Arguments& args, int line);
	bool Tile(const Arguments& args, int line);
	bool Frame(const Arguments& args, int line);
	bool Define(const Arguments& args, int line);
	bool Stamp(const Arguments& args, int line);
	bool Fill(const Arguments& args, int line);
	bool Rect(const Arguments& args, int line);
	bool Outline(const Arguments& args, int line);
	bool Checker(const Arguments& args, int line);
	bool Dither(const Arguments& args, int line);
	bool Noise(const Arguments& args, int line);
	bool Copy(const Arguments& args, int line);
	bool MirrorX(const Arguments& args, int line);
	bool MirrorY(const Arguments& args, int line);

	// Rows of a block with no fewer and no more than the size asks, each exactly as wide.
	bool SizedRows(const Rows& rows, int64_t width, int64_t height, int line);
	// Rows painted with their top-left pixel at (x, y). Stamped rows report their faults at the
	// stamp's line.
	bool PaintRows(const Rows& rows, int64_t x, int64_t y, int stampLine);
	// The area X Y W H of the arguments, which must lie inside the image.
	bool ReadArea(const Arguments& args, int line, Canvas::Area& area);
	// The pixel the legend character of the argument paints into the image.
	bool ReadPixel(const Arguments& args, const char* name, int line, Canvas::Pixel& pixel);
	// The area and the pixels of the legend characters A and B.
	bool ReadPair(const Arguments& args, int line, Canvas::Area& area, Canvas::Pixel& a, Canvas::Pixel& b);
	// The pixel a legend character paints into the image; false, with the reason, when it cannot.
	bool Paints(char c, Canvas::Pixel& pixel, std::string& error) const;
	bool NumberIn(const Arguments& args, const char* name, int64_t low, int64_t high, int line);

	SourceLines lines;
	Legend legend;
	std::map<std::string, Rows> stamps;
	std::vector<std::unique_ptr<Canvas>> canvases;
	Canvas* canvas = nullptr;
};
