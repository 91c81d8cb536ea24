/*
 * Checks LineDefMerger::Merge against MergeByPairs, a slow, literal restatement of the joining
 * rule. The first test holds both to the same hand-written results, so the restatement is itself
 * pinned before the second test uses it as the reference for faces read from random rooms. Lists
 * are compared in exact order, so which segment survives a join and where it stands are part of
 * the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "LineDefMerger.h"
#include "RoomFaces.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
using Lines = std::vector<HalcyraLineDef>;

int Sign(int value)
{
	// Only the direction counts, not the length: a run of 16 pixels and one of 8 both give 1, so a
	// segment that has already grown can still be continued.
	return (value > 0) - (value < 0);
}

// The merge as the rule states it, pair by pair: each pass extends every segment, in list order, by
// the first segment in list order that continues it, until a pass joins nothing.
void MergeByPairs(Lines& lines)
{
	bool joined = true;
	while (joined)
	{
		joined = false;
		for (size_t s = 0; s < lines.size(); ++s)
		{
			HalcyraLineDef& line = lines[s];
			for (size_t m = 0; m < lines.size(); ++m)
			{
				const HalcyraLineDef& next = lines[m];
				if (m == s || next.x1 != line.x2 || next.y1 != line.y2 || next.lineType != line.lineType ||
				    Sign(next.x2 - next.x1) != Sign(line.x2 - line.x1) ||
				    Sign(next.y2 - next.y1) != Sign(line.y2 - line.y1))
					continue;
				// The end must be copied before the erase, because next refers to the element
				// being removed.
				line.x2 = next.x2;
				line.y2 = next.y2;
				lines.erase(lines.begin() + (long)m);
				// Erasing an earlier element moves the extended segment down one place. With s = 2
				// and m = 0 it now stands at 1, so s steps back and the loop goes on to the
				// segment that used to be at 3. Since m < s, s is at least 1 and cannot wrap.
				if (m < s)
					--s;
				joined = true;
				// One join per segment and pass: the ordered run 0-8, 8-16, 16-24 becomes 0-16 and
				// 16-24 in the first pass, 0-24 in the second, and the third finds nothing and
				// ends the loop.
				break;
			}
		}
	}
}

Lines Merged(const Lines& lines)
{
	NUtilVector<HalcyraLineDef> merged;
	for (const HalcyraLineDef& line : lines)
		merged.push(line);
	LineDefMerger::Merge(merged);
	return AsVector(merged);
}

// Rooms of blocks of random types and sizes over air, some left out of the map.
void FillRandomRooms(HalcyraWorld& world, RECT area, std::mt19937& random)
{
	for (int x = area.left; x < area.right; ++x)
	{
		for (int y = area.top; y < area.bottom; ++y)
		{
			if (random() % 5 == 0)
				continue;
			HalcyraRoom& room = AddRoom(world, x, y);
			const int blocks = (int)(random() % 24);
			for (int b = 0; b < blocks; ++b)
			{
				const int type = (int)(random() % 9);
				const int column = (int)(random() % HalcyraRoom::COLUMNS);
				const int row = (int)(random() % HalcyraRoom::ROWS);
				const int width = 1 + (int)(random() % 12);
				const int height = 1 + (int)(random() % 6);
				// Blocks are cut off at the room's edge, so one starting in the last column is one
				// cell wide whatever its width.
				for (int c = column; c < std::min(column + width, HalcyraRoom::COLUMNS); ++c)
					for (int r = row; r < std::min(row + height, HalcyraRoom::ROWS); ++r)
						SetType(room, c, r, type);
			}
		}
	}
}
} // namespace

TEST(LineDefMerger, JoinsTheFirstContinuationInListOrderWhereverItStands)
{
	const struct
	{
		const char* what;
		Lines lines;
		Lines merged;
	} cases[] = {
	    {"a run in order", {{0, 0, 8, 0, 1}, {8, 0, 16, 0, 1}, {16, 0, 24, 0, 1}}, {{0, 0, 24, 0, 1}}},
	    {"a run in reverse order",
	     {{16, 0, 24, 0, 1}, {8, 0, 16, 0, 1}, {0, 0, 8, 0, 1}},
	     {{0, 0, 24, 0, 1}}},
	    {"a duplicate is left for the second copy",
	     {{0, 0, 8, 0, 1}, {8, 0, 16, 0, 1}, {8, 0, 16, 0, 1}},
	     {{0, 0, 16, 0, 1}, {8, 0, 16, 0, 1}}},
	    {"identical segments never join",
	     {{0, 0, 8, 0, 1}, {0, 0, 8, 0, 1}},
	     {{0, 0, 8, 0, 1}, {0, 0, 8, 0, 1}}},
	    {"another type", {{0, 0, 8, 0, 1}, {8, 0, 16, 0, 5}}, {{0, 0, 8, 0, 1}, {8, 0, 16, 0, 5}}},
	    {"another direction",
	     {{0, 0, 8, 0, 1}, {8, 0, 8, 8, 1}, {8, 0, 0, 0, 1}},
	     {{0, 0, 8, 0, 1}, {8, 0, 8, 8, 1}, {8, 0, 0, 0, 1}}},
	    {"upward and leftward runs",
	     {{0, 16, 0, 8, 4}, {0, 8, 0, 0, 4}, {16, 4, 8, 4, 128}, {8, 4, 0, 4, 128}},
	     {{0, 16, 0, 0, 4}, {16, 4, 0, 4, 128}}},
	    {"nothing", {}, {}},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Merged(c.lines), c.merged) << c.what;
		Lines byPairs = c.lines;
		MergeByPairs(byPairs);
		EXPECT_EQ(byPairs, c.merged) << c.what << ", pair by pair";
	}
}

TEST(LineDefMerger, GivesThePairByPairResultOverRandomRegions)
{
	// The fixed seed repeats the same sequence of rooms on each run, so a reported trial number
	// can be reproduced.
	std::mt19937 random(59);
	for (int trial = 0; trial < 40; ++trial)
	{
		HalcyraWorld world;
		AddTypeSheet(world);
		const RECT area{-1, -1, 3, 2};
		FillRandomRooms(world, area, random);
		// A region of up to 3 x 2 rooms inside the area, entered from any of its rooms.
		const int left = -1 + (int)(random() % 2);
		// With left and top at -1 or 0, the largest region ends at 0 + 3 and 0 + 2, exactly the
		// exclusive right and bottom of area.
		const int top = -1 + (int)(random() % 2);
		const int width = 1 + (int)(random() % 3);
		const int height = 1 + (int)(random() % 2);
		const RECT rooms{left, top, left + width, top + height};
		const POINT current{rooms.left + (int)(random() % width), rooms.top + (int)(random() % height)};
		NUtilVector<HalcyraLineDef> faces;
		RoomFaces::AppendRegion(world, rooms, current, faces);
		Lines expected = AsVector(faces);
		MergeByPairs(expected);
		ASSERT_EQ(Merged(AsVector(faces)), expected) << "trial " << trial;
	}
}
