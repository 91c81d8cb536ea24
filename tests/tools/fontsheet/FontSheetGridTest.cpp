#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "NFileHelpers.h"
#include "PaintFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"

// fontsheet's painted-grid input, run as the content build runs it on an image the painter made:
// each painted cell becomes a glyph one cell wide on the sheet, with its own alpha.

namespace
{
// A grid of 4 x 4 cells, three of them: an empty one (the space), one painted in two alphas (the
// exclamation mark) and an empty one after it, which is left out.
const char* const GRID = "colours\n. = 00000000\nw = FFFFFFFF\nh = FFFFFF80\n\n"
                         "image g.bmp 12 4 rgba\nfill .\n\ngrid 0 0\n.....wh.....\n.....wh.....\n"
                         "............\n.....ww.....\n";

ToolRun Fontsheet(const std::vector<std::string>& args)
{
	std::vector<std::string> all = {"grid"};
	all.insert(all.end(), args.begin(), args.end());
	return ToolRun(FONTSHEET_PATH, all);
}

uint32_t U32(const std::string& bytes, size_t at)
{
	uint32_t value = 0;
	memcpy(&value, bytes.data() + at, 4);
	return value;
}

float F32(const std::string& bytes, size_t at)
{
	float value = 0;
	memcpy(&value, bytes.data() + at, 4);
	return value;
}

struct Record
{
	unsigned code;
	uint32_t width;
	float left, top, right, bottom;
	int32_t leftSpacing, rightSpacing;
};

// The tagged mapping: "font", a reserved word, the count, 14 metric words, 30-byte records.
std::vector<Record> Records(const std::string& uv, int32_t& lineHeight)
{
	lineHeight = (int32_t)U32(uv, 12);
	std::vector<Record> records;
	for (uint32_t i = 0, at = 12 + 14 * 4; i < U32(uv, 8); ++i, at += 30)
	{
		uint16_t code = 0;
		memcpy(&code, uv.data() + at, 2);
		records.push_back(Record{code, U32(uv, at + 2), F32(uv, at + 6), F32(uv, at + 10), F32(uv, at + 14),
		                         F32(uv, at + 18), (int32_t)U32(uv, at + 22), (int32_t)U32(uv, at + 26)});
	}
	return records;
}

// The sheet's alpha at a pixel: a 128-byte header, then four bytes a pixel, top row first.
int SheetAlpha(const std::string& dds, int side, int x, int y)
{
	return (unsigned char)dds[128 + ((size_t)y * side + x) * 4 + 3];
}
} // namespace

TEST(FontSheetGrid, EachPaintedCellBecomesAGlyphOneCellWideWithItsAlpha)
{
	PaintFolder folder;
	ASSERT_EQ(folder.Paint(GRID).status, 0);
	const ToolRun run = Fontsheet({folder.OutFile("g.bmp"), "4", "4", "32", "16", folder.OutFile("g.dds"),
	                               folder.OutFile("g.uv")});
	ASSERT_EQ(run.status, 0) << run.err;
	int32_t lineHeight = 0;
	const std::vector<Record> records = Records(ReadBytes(folder.OutFile("g.uv")), lineHeight);
	EXPECT_EQ(lineHeight, 4);
	ASSERT_EQ(records.size(), 2u) << "the space and '!'; the empty cell after them is left out";
	for (const Record& r : records)
	{
		EXPECT_EQ(r.width, 4u) << r.code;
		EXPECT_EQ(r.leftSpacing, 0) << r.code;
		EXPECT_EQ(r.rightSpacing, 0) << "each advances one cell";
		EXPECT_FLOAT_EQ(r.right - r.left, 0.25f);
		EXPECT_FLOAT_EQ(r.bottom - r.top, 0.25f);
	}
	EXPECT_EQ(records[0].code, 0x20u);
	ASSERT_EQ(records[1].code, 0x21u);
	const std::string dds = ReadBytes(folder.OutFile("g.dds"));
	const int x = (int)(records[1].left * 16), y = (int)(records[1].top * 16);
	const int expected[4][4] = {{0, 255, 128, 0}, {0, 255, 128, 0}, {0, 0, 0, 0}, {0, 255, 255, 0}};
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 4; ++column)
			EXPECT_EQ(SheetAlpha(dds, 16, x + column, y + row), expected[row][column]) << column << ", " << row;
}

TEST(FontSheetGrid, RefusesWhatItCannotLayOut)
{
	PaintFolder folder;
	ASSERT_EQ(folder.Paint(GRID).status, 0);
	const std::string image = folder.OutFile("g.bmp");
	const struct
	{
		std::vector<std::string> args;
		int status;
		std::string message;
	} refusals[] = {
	    {{image, "5", "4", "32", "16"}, 1, "cells of 5 x 4 do not tile an image of 12 x 4"},
	    {{image, "4", "3", "32", "16"}, 1, "cells of 4 x 3 do not tile an image of 12 x 4"},
	    {{image, "4", "4", "65534", "16"}, 1, "the cells' codes would run past U+FFFF"},
	    {{folder.OutFile("none.bmp"), "4", "4", "32", "16"}, 1, "none.bmp cannot be read as a BMP image"},
	    {{image, "4", "4", "32", "8"}, 2, "usage:"},
	    {{image, "0", "4", "32", "16"}, 2, "usage:"},
	    {{image, "4", "4", "65536", "16"}, 2, "usage:"},
	};
	for (const auto& refusal : refusals)
	{
		SCOPED_TRACE(refusal.message);
		std::vector<std::string> args = refusal.args;
		args.push_back(folder.OutFile("r.dds"));
		args.push_back(folder.OutFile("r.uv"));
		const ToolRun run = Fontsheet(args);
		EXPECT_EQ(run.status, refusal.status);
		EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
		EXPECT_FALSE(FileExists(folder.OutFile("r.uv").c_str()));
	}
}
