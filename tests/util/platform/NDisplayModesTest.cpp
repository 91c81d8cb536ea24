/*
 * Tests how screen modes are gathered, sorted, culled and filtered, without depending on the
 * attached monitors. The fixture swaps the shared NDisplayModeSource for a TableSource that each
 * test fills, and puts the earlier source back afterwards. Gathering lists the reported modes
 * display by display and then 18 built-in resolutions with depth and refresh rate 0; the sorted
 * list keeps width and height only and merges duplicates. The last test goes through SDL itself
 * with its dummy video driver.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "NDisplayModeSource.h"
#include "NDisplayModes.h"

namespace
{
// Displays given as tables of modes; a count below 0 stands for an SDL error.
class TableSource : public NDisplayModeSource
{
public:
	std::vector<std::vector<SDL_DisplayMode>> displays;
	// Takes effect only below 0; otherwise the count is the number of tables in displays.
	int displayCountOverride = 0;
	// Replaces the mode count of the displays it covers, from display 0 on; later displays report
	// the size of their table. A count must not exceed that table, because GetDisplayMode indexes
	// it unchecked.
	std::vector<int> modeCountOverride;

	int GetNumVideoDisplays() override
	{
		return displayCountOverride < 0 ? displayCountOverride : static_cast<int>(displays.size());
	}

	int GetNumDisplayModes(int display) override
	{
		if (display < static_cast<int>(modeCountOverride.size()))
			return modeCountOverride[display];
		return static_cast<int>(displays[display].size());
	}

	void GetDisplayMode(int display, int index, SDL_DisplayMode& mode) override
	{
		mode = displays[display][index];
	}
};

// The default format counts as 24 bits per pixel in SDL, which is the depth the tests expect for
// modes made without a format.
SDL_DisplayMode Mode(int w, int h, int refresh, Uint32 format = SDL_PIXELFORMAT_RGB888)
{
	return SDL_DisplayMode{format, w, h, refresh, nullptr};
}

// Copies into a std::vector so that googletest can compare whole lists and print them when they
// differ.
std::vector<ScreenResolution> ToStd(const NUtilVector<ScreenResolution>& v)
{
	return std::vector<ScreenResolution>(v.begin(), v.end());
}

std::vector<NDispMode> ToStd(const NUtilVector<NDispMode>& v)
{
	return std::vector<NDispMode>(v.begin(), v.end());
}

template <typename T> void Fill(NUtilVector<T>& v, const std::vector<T>& values)
{
	v.clear();
	for (const T& value : values)
		v.push(value);
}

// Ordered by width, then height. The gathering functions list the same resolutions in another
// order, starting with 1920x1080.
const std::vector<ScreenResolution> SortedBuiltIns = {
    {640, 480},  {800, 600},  {1024, 600},  {1024, 768},  {1152, 864},  {1280, 720},
    {1280, 768}, {1280, 800}, {1280, 960},  {1280, 1024}, {1360, 768},  {1366, 768},
    {1440, 900}, {1600, 900}, {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200},
};

class DisplayModes : public testing::Test
{
protected:
	TableSource source;
	NDisplayModeSource* previous = nullptr;

	void SetUp() override { previous = NDisplayModeSource::SetInstance(&source); }
	// The source is a member of the fixture, so the shared pointer must let go of it before the
	// fixture is destroyed.
	void TearDown() override { NDisplayModeSource::SetInstance(previous); }
};
} // namespace

// googletest finds PrintTo by argument-dependent lookup, so it stands outside the unnamed
// namespace, beside the type it prints.
void PrintTo(const ScreenResolution& r, std::ostream* os)
{
	*os << r.width << "x" << r.height;
}

void PrintTo(const NDispMode& m, std::ostream* os)
{
	*os << m.width << "x" << m.height << "x" << m.bitsPerPixel << "@" << m.refreshRate;
}

TEST_F(DisplayModes, WithoutDisplaysTheListIsTheBuiltInResolutions)
{
	source.displayCountOverride = -1;
	NUtilVector<NDispMode> modes;
	// A stale entry shows that gathering replaces the contents: the count below is 18, not 19.
	modes.push(NDispMode{1, 2, 3, 4});
	GetAvailableDisplaySettings(modes);
	ASSERT_EQ(modes.count, 18u);
	EXPECT_EQ(modes[0], (NDispMode{1920, 1080, 0, 0}));
	EXPECT_EQ(modes[8], (NDispMode{1920, 1200, 0, 0}));
	EXPECT_EQ(modes[17], (NDispMode{1152, 864, 0, 0}));

	NUtilVector<ScreenResolution> list;
	GetSortedDisplaySettings(list);
	EXPECT_EQ(ToStd(list), SortedBuiltIns);
}

TEST_F(DisplayModes, GathersEveryModeOfEveryDisplayWithItsDepth)
{
	source.displays = {
	    {Mode(2560, 1440, 144, SDL_PIXELFORMAT_ARGB8888), Mode(1024, 768, 0, SDL_PIXELFORMAT_RGB565)},
	    {Mode(800, 600, 75, SDL_PIXELFORMAT_RGB888)},
	    {Mode(1, 1, 1)},
	};
	// The third display fails to report its modes.
	source.modeCountOverride = {2, 1, -1};
	NUtilVector<NDispMode> modes;
	GetAvailableDisplaySettings(modes);
	// Two modes, one mode, none from the failing display and 18 built-ins make 21. The 1x1 mode in
	// the third table would show up if the error count were ignored.
	ASSERT_EQ(modes.count, 21u);
	EXPECT_EQ(modes[0], (NDispMode{2560, 1440, 32, 144}));
	EXPECT_EQ(modes[1], (NDispMode{1024, 768, 16, 0}));
	EXPECT_EQ(modes[2], (NDispMode{800, 600, 24, 75}));
	EXPECT_EQ(modes[3], (NDispMode{1920, 1080, 0, 0}));
}

TEST_F(DisplayModes, SortedListMergesReportedModesWithTheBuiltIns)
{
	// All three modes reduce to 1920x1080 or 1280x720, which are built in already, so the list
	// does not grow.
	source.displays = {{Mode(1920, 1080, 60), Mode(1920, 1080, 50), Mode(1280, 720, 60)}};
	NUtilVector<ScreenResolution> list;
	GetSortedDisplaySettings(list);
	EXPECT_EQ(ToStd(list), SortedBuiltIns);

	source.displays[0].push_back(Mode(2560, 1440, 60));
	NUtilVector<ScreenResolution> wider;
	GetSortedDisplaySettings(wider);
	std::vector<ScreenResolution> expected = SortedBuiltIns;
	// Wider than every built-in resolution, so its sorted place is the end.
	expected.push_back({2560, 1440});
	EXPECT_EQ(ToStd(wider), expected);
}

TEST_F(DisplayModes, SortedListKeepsWhatTheVectorAlreadyHeld)
{
	NUtilVector<ScreenResolution> list;
	// 1920x1080 is also a built-in and must appear once, while 300x200 sorts to the front. Unlike
	// GetAvailableDisplaySettings, this function does not empty the vector first.
	Fill(list, std::vector<ScreenResolution>{{1920, 1080}, {300, 200}});
	GetSortedDisplaySettings(list);
	std::vector<ScreenResolution> expected = {{300, 200}};
	expected.insert(expected.end(), SortedBuiltIns.begin(), SortedBuiltIns.end());
	EXPECT_EQ(ToStd(list), expected);
}

TEST_F(DisplayModes, CullKeepsTheFirstOfEachDistinctMode)
{
	const NDispMode a{800, 600, 32, 60};
	// Differs from a in refresh rate alone, which is enough to count as a distinct mode.
	const NDispMode b{800, 600, 32, 75};
	const NDispMode c{640, 480, 16, 60};
	struct Case
	{
		std::vector<NDispMode> input;
		std::vector<NDispMode> expected;
	};
	// The order of first appearance survives: c, c, b, b becomes c, b and is not sorted.
	const Case cases[] = {
	    {{a, a, a}, {a}},
	    {{a, b, a, c, b, a, c}, {a, b, c}},
	    {{c, c, b, b}, {c, b}},
	    {{}, {}},
	};
	for (const Case& test : cases)
	{
		NUtilVector<NDispMode> modes;
		Fill(modes, test.input);
		CullAvailableDisplaySettings(modes);
		EXPECT_EQ(ToStd(modes), test.expected);
	}
}

TEST_F(DisplayModes, SortOrdersByWidthThenHeight)
{
	NUtilVector<ScreenResolution> list;
	// 4000000000 does not fit a signed 32-bit integer; compared as signed it would turn negative
	// and sort first. The repeated 1280x720 must stay, since sorting does not cull.
	Fill(list,
	     std::vector<ScreenResolution>{
	         {1280, 1024}, {640, 480}, {1280, 720}, {4000000000u, 1}, {640, 400}, {1280, 720}, {1, 3000}});
	SortAvailableDisplaySettings(list);
	EXPECT_EQ(
	    ToStd(list),
	    (std::vector<ScreenResolution>{
	        {1, 3000}, {640, 400}, {640, 480}, {1280, 720}, {1280, 720}, {1280, 1024}, {4000000000u, 1}}));
}

TEST_F(DisplayModes, ParseAppendsDistinctValuesInFirstSeenOrder)
{
	NUtilVector<NDispMode> modes;
	Fill(modes, std::vector<NDispMode>{
	                {1920, 1080, 32, 60}, {1920, 1080, 16, 50}, {800, 600, 32, 0}, {1024, 768, 24, 60}});
	NUtilVector<ScreenResolution> resolutions;
	NUtilVector<uint32_t> depths;
	NUtilVector<uint32_t> rates;
	// Values already in the vectors count as seen: 800x600 stays in front and the third mode does
	// not add it again, while depth 8 stays although no mode has it.
	Fill(resolutions, std::vector<ScreenResolution>{{800, 600}});
	Fill(depths, std::vector<uint32_t>{8});
	ParseAvailableDisplaySettings(modes, resolutions, depths, rates);
	EXPECT_EQ(ToStd(resolutions), (std::vector<ScreenResolution>{{800, 600}, {1920, 1080}, {1024, 768}}));
	EXPECT_EQ(std::vector<uint32_t>(depths.begin(), depths.end()), (std::vector<uint32_t>{8, 32, 16, 24}));
	// A refresh rate of 0 is listed like other values, not skipped.
	EXPECT_EQ(std::vector<uint32_t>(rates.begin(), rates.end()), (std::vector<uint32_t>{60, 50, 0}));
}

TEST_F(DisplayModes, PerfectMatchKeepsModesMeetingEveryNonZeroCriterion)
{
	const NDispMode a{1920, 1080, 32, 60};
	const NDispMode b{1920, 1080, 16, 50};
	const NDispMode c{800, 600, 32, 60};
	const NDispMode d{1920, 1200, 0, 0};
	struct Case
	{
		uint32_t width, height, depth, rate;
		std::vector<NDispMode> expected;
	};
	// A criterion of 0 accepts every mode, but a 0 in a mode is no wildcard: asking for depth 32
	// drops d, whose depth is 0.
	const Case cases[] = {
	    {0, 0, 0, 0, {a, b, c, d}}, {1920, 0, 0, 0, {a, b, d}}, {1920, 1080, 0, 0, {a, b}},
	    {0, 0, 32, 0, {a, c}},      {0, 0, 0, 60, {a, c}},      {1920, 1080, 16, 50, {b}},
	    {1024, 0, 0, 0, {}},
	};
	for (const Case& test : cases)
	{
		NUtilVector<NDispMode> modes;
		// Filled afresh for each case, because the filter removes entries from the vector it is
		// given.
		Fill(modes, std::vector<NDispMode>{a, b, c, d});
		GetPerfectlyMatchedDisplaySettings(modes, test.width, test.height, test.depth, test.rate);
		EXPECT_EQ(ToStd(modes), test.expected);
	}
}

TEST_F(DisplayModes, BestModeIsTheFirstGatheredMatch)
{
	source.displays = {{Mode(1680, 1050, 60), Mode(1920, 1080, 60, SDL_PIXELFORMAT_RGB565)}};
	NDispMode best;
	// With no criteria the first reported mode wins, although a larger one follows it.
	ASSERT_TRUE(GetBestDisplayMode(best, 0, 0, 0, 0));
	EXPECT_EQ(best, (NDispMode{1680, 1050, 24, 60}));
	// A depth criterion never picks a built-in resolution.
	ASSERT_TRUE(GetBestDisplayMode(best, 1920, 1080, 16, 0));
	EXPECT_EQ(best, (NDispMode{1920, 1080, 16, 60}));
	ASSERT_TRUE(GetBestDisplayMode(best, 1920, 1200, 0, 0));
	EXPECT_EQ(best, (NDispMode{1920, 1200, 0, 0}));

	const NDispMode untouched{7, 7, 7, 7};
	best = untouched;
	// 1920x1200 is known only as a built-in with depth 0, so depth 24 finds nothing, and the
	// output must then keep its old value.
	EXPECT_FALSE(GetBestDisplayMode(best, 1920, 1200, 24, 0));
	EXPECT_EQ(best, untouched);
}

TEST(DisplayModesFromSDL, DummyVideoDriverAddsItsModeBeforeTheBuiltIns)
{
	// The first half needs video switched off, which cannot be relied on once another test has
	// started it.
	if (SDL_WasInit(SDL_INIT_VIDEO))
		GTEST_SKIP() << "video already initialised by another test";
	NUtilVector<ScreenResolution> list;
	// Without video SDL reports an error count, and only the built-ins are listed.
	GetSortedDisplaySettings(list);
	EXPECT_EQ(ToStd(list), SortedBuiltIns);

	SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
	ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
	SDL_DisplayMode reported = {};
	// The expected first entry is read from SDL itself, so the test does not hard-code what the
	// dummy driver offers.
	ASSERT_EQ(SDL_GetDisplayMode(0, 0, &reported), 0);
	NUtilVector<NDispMode> modes;
	GetAvailableDisplaySettings(modes);
	// Video is shut down before the checks below, because a failing ASSERT leaves the test at once
	// and would skip the clean-up.
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	SDL_ResetHint(SDL_HINT_VIDEODRIVER);

	// One mode from the dummy driver and the 18 built-ins.
	ASSERT_EQ(modes.count, 19u);
	EXPECT_EQ(modes[0],
	          (NDispMode{static_cast<uint32_t>(reported.w), static_cast<uint32_t>(reported.h),
	                     SDL_BITSPERPIXEL(reported.format), static_cast<uint32_t>(reported.refresh_rate)}));
	EXPECT_EQ(modes[1], (NDispMode{1920, 1080, 0, 0}));
}
