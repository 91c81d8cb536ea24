/*
 * Runs a paint source one command at a time and builds its images in memory. Paint pulls lines;
 * Run finds the command in COMMANDS by its first word, parses the arguments against its form and
 * calls the handler. Handlers that need a block take its rows from the same line reader, so the
 * main loop resumes after the block. Commands share the legend, the stamps and the current canvas,
 * so order matters: an image comes before what is painted on it, and legend characters and stamps
 * before their use. The first fault ends the run.
 */
#include "PaintSource.h"

#include <cstdio>

#include "Recipes.h"
#include "SourceWords.h"

namespace
{
// Shows a character in an error message: printable ones in quotes, but blanks, control characters
// and bytes from 0x7F up as hex, so a tab reads \x09.
std::string Quoted(char c)
{
	if (c > ' ' && c < 0x7F)
		return std::string("'") + c + "'";
	char text[8];
	snprintf(text, sizeof text, "\\x%02X", (unsigned char)c);
	return text;
}
} // namespace

// The first word of a form is the command's name, and its upper-case words are the names the
// handlers read arguments by, so form and handler must change together. The flag marks handlers
// that use canvas without testing it; def and colours leave it false because they paint nothing
// and so may precede the first image.
const PaintSource::Command PaintSource::COMMANDS[] = {
    {"image NAME W H KIND", &PaintSource::DeclareImage, false},
    {"colours", &PaintSource::DefineColours, false},
    {"grid X Y", &PaintSource::Grid, true},
    {"tile COLUMN ROW", &PaintSource::Tile, true},
    {"frame W H COLUMN ROW", &PaintSource::Frame, true},
    {"def NAME", &PaintSource::Define, false},
    {"stamp NAME X Y", &PaintSource::Stamp, true},
    {"fill A", &PaintSource::Fill, true},
    {"rect X Y W H A", &PaintSource::Rect, true},
    {"outline X Y W H A", &PaintSource::Outline, true},
    {"checker X Y W H A B SIZE", &PaintSource::Checker, true},
    {"dither X Y W H A B LEVEL", &PaintSource::Dither, true},
    {"noise X Y W H A B density PERCENT seed SEED", &PaintSource::Noise, true},
    {"copy X Y W H TOX TOY", &PaintSource::Copy, true},
    {"mirror-x X Y W H", &PaintSource::MirrorX, true},
    {"mirror-y X Y W H", &PaintSource::MirrorY, true},
};

bool PaintSource::Paint(const std::string& path)
{
	if (!lines.Read(path))
		return false;
	SourceLines::Line line;
	while (lines.Next(line))
	{
		if (!Run(line))
			return false;
	}
	return true;
}

bool PaintSource::IsCommandLine(const std::string& text)
{
	const std::vector<std::string> words = SourceWords::Split(text);
	for (const Command& command : COMMANDS)
	{
		const std::vector<std::string> form = SourceWords::Split(command.form);
		// A name standing alone is still a row when its form has arguments: 'grid' is four pixels,
		// while 'grid 0 0' ends the block. 'colours' takes none, so the bare word ends a block.
		if (words[0] == form[0] && (words.size() > 1 || form.size() == 1))
			return true;
	}
	return false;
}

bool PaintSource::Run(const SourceLines::Line& line)
{
	const std::vector<std::string> words = SourceWords::Split(line.text);
	for (const Command& command : COMMANDS)
	{
		if (SourceWords::Split(command.form)[0] != words[0])
			continue;
		Arguments args;
		std::string error;
		if (!args.Parse(command.form, words, error))
			return lines.Fail(line.number, error);
		if (command.paints && !canvas)
			return lines.Fail(line.number, "'" + words[0] + "' paints, but no image has been declared yet");
		return (this->*command.run)(args, line.number);
	}
	return lines.Fail(line.number, "unknown command '" + words[0] + "'");
}

bool PaintSource::DeclareImage(const Arguments& args, int line)
{
	const std::string& name = args.Word("NAME");
	ImageKind kind;
	if (!ParseImageKind(args.Word("KIND"), kind))
		return lines.Fail(line,
		                  "unknown image kind '" + args.Word("KIND") + "': sheet, indexed, rgb or rgba");
	// Refusal gets the full 64-bit sizes, so it must run before the casts to int below.
	const std::string refusal = Canvas::Refusal(name, kind, args.Number("W"), args.Number("H"));
	if (!refusal.empty())
		return lines.Fail(line, refusal);
	for (const auto& earlier : canvases)
	{
		// Each image is saved under its name, so a second one would be written over the first.
		if (earlier->Name() == name)
			return lines.Fail(line, "the image " + name + " is declared twice");
	}
	canvases.push_back(std::make_unique<Canvas>(name, kind, (int)args.Number("W"), (int)args.Number("H")));
	// The list owns the canvas. This pointer stays valid as the list grows, because the vector
	// moves only the unique_ptrs, not the canvases.
	canvas = canvases.back().get();
	return true;
}

bool PaintSource::DefineColours(const Arguments&, int line)
{
	const Rows rows = lines.Block(IsCommandLine);
	if (rows.empty())
		return lines.Fail(line, "no legend lines follow");
	for (const SourceLines::Line& row : rows)
	{
		std::string error;
		if (!legend.Define(row.text, error))
			return lines.Fail(row.number, error);
	}
	return true;
}

bool PaintSource::Grid(const Arguments& args, int line)
{
	const Rows rows = lines.Block(IsCommandLine);
	if (rows.empty())
		return lines.Fail(line, "no rows follow");
	// Rows of a grid may differ in width, since each is checked against the image by itself. The 0
	// makes faults name the row's own line.
	return PaintRows(rows, args.Number("X"), args.Number("Y"), 0);
}

bool PaintSource::Tile(const Arguments& args, int line)
{
	const Rows rows = lines.Block(IsCommandLine);
	return SizedRows(rows, Canvas::CELL, Canvas::CELL, line) &&
	       PaintRows(rows, args.Number("COLUMN") * Canvas::CELL, args.Number("ROW") * Canvas::CELL, 0);
}

bool PaintSource::Frame(const Arguments& args, int line)
{
	const Rows rows = lines.Block(IsCommandLine);
	if (!NumberIn(args, "W", 1, Canvas::MOST_SIDE, line) || !NumberIn(args, "H", 1, Canvas::MOST_SIDE, line))
		return false;
	const int64_t width = args.Number("W");
	const int64_t height = args.Number("H");
	// COLUMN and ROW count frames of this same size: with W 16 and H 24, column 2 and row 1 start
	// at (32, 24).
	return SizedRows(rows, width, height, line) &&
	       PaintRows(rows, args.Number("COLUMN") * width, args.Number("ROW") * height, 0);
}

bool PaintSource::Define(const Arguments& args, int line)
{
	Rows rows = lines.Block(IsCommandLine);
	if (rows.empty())
		return lines.Fail(line, "no rows follow");
	// The rows are kept as text with their line numbers and become pixels only when stamped, so
	// they take the legend and the image kind of that moment. A later def of the same name
	// replaces them.
	stamps[args.Word("NAME")] = std::move(rows);
	return true;
}

bool PaintSource::Stamp(const Arguments& args, int line)
{
	const auto found = stamps.find(args.Word("NAME"));
	if (found == stamps.end())
		return lines.Fail(line, "no stamp named '" + args.Word("NAME") + "' has been defined");
	return PaintRows(found->second, args.Number("X"), args.Number("Y"), line);
}

bool PaintSource::Fill(const Arguments& args, int line)
{
	Canvas::Pixel a;
	if (!ReadPixel(args, "A", line, a))
		return false;
	Recipes::Fill(*canvas, canvas->Whole(), a);
	return true;
}

bool PaintSource::Rect(const Arguments& args, int line)
{
	Canvas::Area area;
	Canvas::Pixel a;
	if (!ReadArea(args, line, area) || !ReadPixel(args, "A", line, a))
		return false;
	Recipes::Fill(*canvas, area, a);
	return true;
}

bool PaintSource::Outline(const Arguments& args, int line)
{
	Canvas::Area area;
	Canvas::Pixel a;
	if (!ReadArea(args, line, area) || !ReadPixel(args, "A", line, a))
		return false;
	Recipes::Outline(*canvas, area, a);
	return true;
}

bool PaintSource::Checker(const Arguments& args, int line)
{
	Canvas::Area area;
	Canvas::Pixel a, b;
	// Recipes::Checker divides by SIZE, so 0 must be turned away here.
	if (!ReadPair(args, line, area, a, b) || !NumberIn(args, "SIZE", 1, Canvas::MOST_SIDE, line))
		return false;
	Recipes::Checker(*canvas, area, a, b, args.Number("SIZE"));
	return true;
}

bool PaintSource::Dither(const Arguments& args, int line)
{
	Canvas::Area area;
	Canvas::Pixel a, b;
	if (!ReadPair(args, line, area, a, b) || !NumberIn(args, "LEVEL", 0, Recipes::DITHER_LEVELS, line))
		return false;
	Recipes::Dither(*canvas, area, a, b, args.Number("LEVEL"));
	return true;
}

bool PaintSource::Noise(const Arguments& args, int line)
{
	Canvas::Area area;
	Canvas::Pixel a, b;
	// The upper bound on SEED lets the cast to uint32_t below keep the whole number.
	if (!ReadPair(args, line, area, a, b) || !NumberIn(args, "PERCENT", 0, Recipes::MOST_PERCENT, line) ||
	    !NumberIn(args, "SEED", 0, UINT32_MAX, line))
		return false;
	Recipes::Noise(*canvas, area, a, b, args.Number("PERCENT"), (uint32_t)args.Number("SEED"));
	return true;
}

bool PaintSource::Copy(const Arguments& args, int line)
{
	Canvas::Area from;
	if (!ReadArea(args, line, from))
		return false;
	const Canvas::Area to{args.Number("TOX"), args.Number("TOY"), from.width, from.height};
	// ReadArea has checked only the source area; the target has its own corner and needs its own
	// check, since Recipes::Copy clips nothing.
	const std::string outside = canvas->Outside(to);
	if (!outside.empty())
		return lines.Fail(line, "copy target: " + outside);
	Recipes::Copy(*canvas, from, to.x, to.y);
	return true;
}

bool PaintSource::MirrorX(const Arguments& args, int line)
{
	Canvas::Area area;
	if (!ReadArea(args, line, area))
		return false;
	Recipes::MirrorX(*canvas, area);
	return true;
}

bool PaintSource::MirrorY(const Arguments& args, int line)
{
	Canvas::Area area;
	if (!ReadArea(args, line, area))
		return false;
	Recipes::MirrorY(*canvas, area);
	return true;
}

bool PaintSource::SizedRows(const Rows& rows, int64_t width, int64_t height, int line)
{
	const std::string size = std::to_string(width) + " x " + std::to_string(height);
	// A wrong count is reported at the command, a wrong width at the row itself. Width counts
	// bytes, one for each pixel.
	if ((int64_t)rows.size() != height)
		return lines.Fail(line, "a " + size + " block needs " + std::to_string(height) + " rows, found " +
		                            std::to_string(rows.size()));
	for (const SourceLines::Line& row : rows)
	{
		if ((int64_t)row.text.size() != width)
			return lines.Fail(row.number, "a row of a " + size + " block needs " + std::to_string(width) +
			                                  " characters, found " + std::to_string(row.text.size()));
	}
	return true;
}

// Takes the rows in turn: the whole row must fit the image before its characters are looked up and
// set, so character i of row r lands on (x + i, y + r). A fault leaves the earlier pixels painted;
// Paint then fails, and the caller saves no image.
bool PaintSource::PaintRows(const Rows& rows, int64_t x, int64_t y, int stampLine)
{
	for (size_t r = 0; r < rows.size(); ++r)
	{
		const SourceLines::Line& row = rows[r];
		// A stampLine above 0 means a stamp; the row's own line then goes into the message text
		// instead.
		const int line = stampLine > 0 ? stampLine : row.number;
		const std::string from =
		    stampLine > 0 ? "stamped row from line " + std::to_string(row.number) + ": " : "";
		const std::string outside =
		    canvas->Outside(Canvas::Area{x, y + (int64_t)r, (int64_t)row.text.size(), 1});
		if (!outside.empty())
			return lines.Fail(line, from + "row: " + outside);
		for (size_t i = 0; i < row.text.size(); ++i)
		{
			Canvas::Pixel pixel;
			std::string error;
			if (!Paints(row.text[i], pixel, error))
				return lines.Fail(line, from + error);
			canvas->Set(x + (int64_t)i, y + (int64_t)r, pixel);
		}
	}
	return true;
}

bool PaintSource::ReadArea(const Arguments& args, int line, Canvas::Area& area)
{
	area = Canvas::Area{args.Number("X"), args.Number("Y"), args.Number("W"), args.Number("H")};
	const std::string outside = canvas->Outside(area);
	return outside.empty() || lines.Fail(line, outside);
}

bool PaintSource::ReadPixel(const Arguments& args, const char* name, int line, Canvas::Pixel& pixel)
{
	std::string error;
	return Paints(args.Character(name), pixel, error) || lines.Fail(line, error);
}

bool PaintSource::ReadPair(const Arguments& args, int line, Canvas::Area& area, Canvas::Pixel& a,
                           Canvas::Pixel& b)
{
	return ReadArea(args, line, area) && ReadPixel(args, "A", line, a) && ReadPixel(args, "B", line, b);
}

// Looks the character up in the legend, then has the current canvas encode the value, because
// whether it can be painted depends on the image as well as the legend. Needs a current canvas.
bool PaintSource::Paints(char c, Canvas::Pixel& pixel, std::string& error) const
{
	const LegendValue* value = legend.Find(c);
	if (!value)
	{
		error = "the character " + Quoted(c) + " is not in the legend";
		return false;
	}
	if (canvas->Encode(*value, pixel, error))
		return true;
	error = Quoted(c) + ": " + error;
	return false;
}

bool PaintSource::NumberIn(const Arguments& args, const char* name, int64_t low, int64_t high, int line)
{
	const int64_t value = args.Number(name);
	if (value >= low && value <= high)
		return true;
	return lines.Fail(line, std::string(name) + " is " + std::to_string(value) + "; it runs from " +
	                            std::to_string(low) + " to " + std::to_string(high));
}
