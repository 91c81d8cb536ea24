/*
 * Checks the atlas packing on plain numbers, with no textures. One parameterised test covers
 * SideFor, which picks a side from an area; the other runs whole layouts and compares the side,
 * the placements and the overflow flag with a table. The two are linked: the expected sides are
 * what the total area asks for, doubled when the shelves run out and held to the caller's maximum.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "AtlasLayout.h"

namespace
{
struct SideCase
{
	int64_t area;
	int32_t side;
};

class AtlasSide : public testing::TestWithParam<SideCase>
{
};

TEST_P(AtlasSide, IsTheSmallestPowerOfTwoWhoseSquareHoldsTheArea)
{
	EXPECT_EQ(AtlasLayout::SideFor(GetParam().area), GetParam().side);
}

// 49152 is three sheets of 128 x 128: 128 squared is 16384, too little, and 256 squared is 65536,
// so the side is 256. The last case shows the cap: INT64_MAX would need 2^32, and the answer stops
// at 2^30, the largest power of two an int32_t holds.
INSTANTIATE_TEST_SUITE_P(Areas, AtlasSide,
                         testing::Values(SideCase{0, 1}, SideCase{1, 1}, SideCase{2, 2}, SideCase{4, 2},
                                         SideCase{5, 4}, SideCase{16, 4}, SideCase{17, 8},
                                         SideCase{49152, 256}, SideCase{65536, 256}, SideCase{65537, 512},
                                         SideCase{(int64_t)1 << 40, 1 << 20}, SideCase{INT64_MAX, 1 << 30}));

using Size = AtlasLayout::Size;
using Placement = AtlasLayout::Placement;

struct PackCase
{
	// Also the suffix of the test's name, so it must be unique in the table and hold only letters,
	// digits and underscores.
	const char* name;
	std::vector<Size> sheets;
	int32_t maxSide;
	int32_t side;
	std::vector<Placement> placements;
};

std::ostream& operator<<(std::ostream& out, const PackCase& c)
{
	return out << c.name;
}

class AtlasPacking : public testing::TestWithParam<PackCase>
{
};

TEST_P(AtlasPacking, PlacesSheetsOnShelvesInSheetOrder)
{
	const PackCase& c = GetParam();
	const AtlasLayout layout(c.sheets, c.maxSide);
	EXPECT_EQ(layout.Side(), c.side);
	ASSERT_EQ(layout.Placements().size(), c.placements.size());
	bool leftOut = false;
	for (size_t i = 0; i < c.placements.size(); ++i)
	{
		const Placement& got = layout.Placements()[i];
		EXPECT_EQ(got.placed, c.placements[i].placed) << "sheet " << i;
		leftOut = leftOut || !c.placements[i].placed;
		if (got.placed)
		{
			EXPECT_EQ(got.x, c.placements[i].x) << "sheet " << i;
			EXPECT_EQ(got.y, c.placements[i].y) << "sheet " << i;
			EXPECT_LE(got.x + c.sheets[i].width, layout.Side())
			    << "sheet " << i << " runs past the right edge";
			EXPECT_LE(got.y + c.sheets[i].height, layout.Side()) << "sheet " << i << " runs past the bottom";
		}
	}
	EXPECT_EQ(layout.Overflowed(), leftOut);
}

constexpr int32_t LARGE = 16384;

// In the doubling case the areas add up to 65536, exactly 256 squared, but the third sheet would
// start a shelf at y 256; at 512 all three fit side by side, 128 + 128 + 256. A sheet that is left
// out still counts towards the side: 16392 + 16384 gives 256, where the second sheet alone would
// need 128.
INSTANTIATE_TEST_SUITE_P(
    Sheets, AtlasPacking,
    testing::Values(
        PackCase{"NoSheets", {}, LARGE, 1, {}},
        PackCase{"EmptySheetsTakeNoRoom", {{0, 0}, {1, 1}, {0, 0}}, LARGE, 1, {{0, 0}, {0, 0}, {1, 0}}},
        PackCase{
            "ThreeSquares", {{128, 128}, {128, 128}, {128, 128}}, LARGE, 256, {{0, 0}, {128, 0}, {0, 128}}},
        PackCase{"ShelfRunsOutSoTheSideDoubles",
                 {{128, 256}, {128, 128}, {256, 64}},
                 LARGE,
                 512,
                 {{0, 0}, {128, 0}, {256, 0}}},
        PackCase{"NextShelfStartsBelowTheTallestSheet",
                 {{64, 32}, {64, 64}, {64, 16}},
                 LARGE,
                 128,
                 {{0, 0}, {64, 0}, {0, 64}}},
        PackCase{"EqualHeightsFillShelvesLeftToRight",
                 {{64, 64}, {64, 64}, {64, 64}, {64, 64}},
                 LARGE,
                 128,
                 {{0, 0}, {64, 0}, {0, 64}, {64, 64}}},
        PackCase{"ASheetWiderThanTheLargestSideIsLeftOutAlone",
                 {{LARGE + 8, 1}, {128, 128}},
                 LARGE,
                 256,
                 {{0, 0, false}, {0, 0}}},
        PackCase{"SheetsBeyondTheLargestSideAreLeftOutAndLaterOnesStillPlaced",
                 {{128, 128}, {128, 128}, {64, 64}, {0, 0}},
                 128,
                 128,
                 {{0, 0}, {0, 0, false}, {0, 0, false}, {128, 0}}},
        PackCase{"AShortSheetStillFitsBesideALeftOutOne",
                 {{64, 128}, {128, 64}, {64, 64}},
                 128,
                 128,
                 {{0, 0}, {0, 0, false}, {64, 0}}}),
    [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });
} // namespace
