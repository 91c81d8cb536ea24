/*
 * Checks the blitter by drawing small images with known pixels and reading the destination back.
 * The helpers give each source pixel a colour that tells its position and compare the whole
 * destination with the rectangle that should have landed there, so stray writes show up too. On
 * this rest the tests for plain, keyed, transparent and alpha blits and for scaling. Most expected
 * colours are worked out by hand, with fractions dropped and not rounded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NBlitter.h"
#include "NImage.h"

namespace
{
const NColor8 BACKGROUND(1, 2, 3, 4);

// Red tells the column and green the row, so a shifted copy can't match: pixel (3, 2) is (13, 22,
// 99, 205).
NColor8 SourceColour(int x, int y)
{
	return NColor8((uint8_t)(10 + x), (uint8_t)(20 + y), 99, (uint8_t)(200 + x + y));
}

void MakeSource(NImage& image, int width, int height, int bpp)
{
	image.init(width, height, bpp, -1);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			image.setPixel(x, y, SourceColour(x, y));
}

void MakeFilled(NImage& image, int width, int height, int bpp, NColor8 colour)
{
	image.init(width, height, bpp, -1);
	image.clearColor = colour;
	image.clear();
	// Keyed blits skip pixels of the source's clearColor, so the fill colour must not stay behind
	// as the key.
	image.clearColor = NColor8(0, 0, 0, 0);
}

struct Rect
{
	int dx, dy, sx, sy, w, h;
};

// Every destination pixel holds the source pixel the rectangle maps to it, or the background
// as the destination reads it.
void ExpectCopied(const NImage& dst, const NImage& src, const Rect& r, NColor8 background)
{
	for (int y = 0; y < dst.height; ++y)
		for (int x = 0; x < dst.width; ++x)
		{
			// The right and bottom edges are exclusive. With the rectangle {0, 0, 3, 0, 1, 3},
			// destination pixel (0, 1) must hold source pixel (3, 1), and column 1 is already
			// background.
			const bool inside = x >= r.dx && x < r.dx + r.w && y >= r.dy && y < r.dy + r.h;
			const NColor8 want = inside ? src.getPixel(r.sx + x - r.dx, r.sy + y - r.dy) : background;
			EXPECT_EQ(dst.getPixel(x, y), want) << x << "," << y;
		}
}

// The same colour as BACKGROUND as a 3-byte image returns it: alpha is not stored and reads as
// 255.
const NColor8 OPAQUE_BACKGROUND(1, 2, 3, 255);
} // namespace

struct BlitCase
{
	const char* what;
	bool clip;
	Rect asked;
	bool result;
	Rect drawn; // what lands in the destination when the result is true
};

TEST(NBlitterBlit, ClipsOrRefusesRectangles)
{
	// The source is 4x3 and the destination 6x4. For the top right corner, columns 4 to 7 are cut
	// to 4 and 5, and the row at -1 is dropped, so drawing starts at source row 1 with size 2x2.
	// With clip on, a rectangle that leaves the source is refused. With clip off, just the pixels
	// that exist on both sides are drawn, and the result is false if there are none.
	const BlitCase cases[] = {
	    {"inside", true, {1, 1, 0, 0, 4, 3}, true, {1, 1, 0, 0, 4, 3}},
	    {"left edge: dx -3 starts 3 further in", true, {-3, 0, 0, 0, 4, 3}, true, {0, 0, 3, 0, 1, 3}},
	    {"over the top right corner", true, {4, -1, 0, 0, 4, 3}, true, {4, 0, 0, 1, 2, 2}},
	    {"wholly right of the destination", true, {6, 0, 0, 0, 4, 3}, false, {}},
	    {"wholly left of the destination", true, {-4, 0, 0, 0, 4, 3}, false, {}},
	    {"wholly below the destination", true, {0, 4, 0, 0, 4, 3}, false, {}},
	    {"source past its right edge", true, {0, 0, 1, 0, 4, 3}, false, {}},
	    {"source above its top", true, {0, 0, 0, -1, 4, 3}, false, {}},
	    {"empty width", true, {0, 0, 0, 0, 0, 3}, false, {}},
	    {"unclipped inside", false, {1, 1, 0, 0, 4, 3}, true, {1, 1, 0, 0, 4, 3}},
	    {"unclipped over the bottom right", false, {4, 2, 0, 0, 4, 3}, true, {4, 2, 0, 0, 2, 2}},
	    {"unclipped over the top left", false, {-2, -1, 0, 0, 4, 3}, true, {0, 0, 2, 1, 2, 2}},
	    {"unclipped source out at the left", false, {1, 1, -2, -1, 4, 3}, true, {3, 2, 0, 0, 2, 2}},
	    {"unclipped source out at the right", false, {0, 0, 2, 1, 4, 3}, true, {0, 0, 2, 1, 2, 2}},
	    {"unclipped far outside", false, {100, -100, 0, 0, 4, 3}, false, {}},
	};
	NImage src;
	MakeSource(src, 4, 3, 3);
	for (const BlitCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		NImage dst;
		MakeFilled(dst, 6, 4, 3, BACKGROUND);
		const Rect& a = c.asked;
		EXPECT_EQ(NBlitter::Blit(dst, src, a.dx, a.dy, a.sx, a.sy, a.w, a.h, c.clip), c.result);
		// After a refusal the empty rectangle demands that the whole destination is still
		// background.
		ExpectCopied(dst, src, c.result ? c.drawn : Rect{0, 0, 0, 0, 0, 0}, OPAQUE_BACKGROUND);
	}
}

TEST(NBlitterBlit, ImagesOfDifferentDepthsAreRefused)
{
	NImage src;
	MakeSource(src, 4, 3, 4);
	for (bool clip : {true, false})
	{
		NImage dst;
		MakeFilled(dst, 6, 4, 3, BACKGROUND);
		EXPECT_FALSE(NBlitter::Blit(dst, src, 0, 0, 0, 0, 4, 3, clip));
		EXPECT_FALSE(NBlitter::MaskedBlit(dst, src, 0, 0, 0, 0, 4, 3, clip));
		EXPECT_FALSE(NBlitter::TransparentBlit(dst, src, 0, 0, 0, 0, 4, 3, clip, 0.3f));
		ExpectCopied(dst, src, Rect{0, 0, 0, 0, 0, 0}, OPAQUE_BACKGROUND);
	}
}

TEST(NBlitterMasked, SkipsOnlyPixelsEqualToTheSourceKey)
{
	NImage rgb;
	MakeSource(rgb, 2, 1, 3);
	rgb.setPixel(1, 0, NColor8(0, 0, 0, 0)); // stored as black, read with alpha 255
	NImage dst;
	MakeFilled(dst, 2, 1, 3, BACKGROUND);
	ASSERT_TRUE(NBlitter::MaskedBlit(dst, rgb, 0, 0, 0, 0, 2, 1, true));
	// The key is (0, 0, 0, 0), but black from a 3-byte image reads with alpha 255, so it does not
	// match and is copied.
	EXPECT_EQ(dst.getPixel(1, 0), NColor8(0, 0, 0, 255));

	NImage rgba;
	MakeSource(rgba, 3, 1, 4);
	rgba.setPixel(0, 0, NColor8(0, 0, 0, 0));
	// The next two pixels differ from the key in alpha alone and in colour alone. Both must be
	// copied, since a match needs all four channels.
	rgba.setPixel(1, 0, NColor8(0, 0, 0, 1));
	rgba.setPixel(2, 0, NColor8(9, 9, 9, 0));
	NImage dst4;
	MakeFilled(dst4, 3, 1, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::MaskedBlit(dst4, rgba, 0, 0, 0, 0, 3, 1, false));
	EXPECT_EQ(dst4.getPixel(0, 0), BACKGROUND);
	EXPECT_EQ(dst4.getPixel(1, 0), NColor8(0, 0, 0, 1));
	EXPECT_EQ(dst4.getPixel(2, 0), NColor8(9, 9, 9, 0));

	// With a new key the roles change: transparent black is now copied and the pixel (9, 9, 9, 0)
	// is skipped.
	rgba.clearColor = NColor8(9, 9, 9, 0);
	MakeFilled(dst4, 3, 1, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::MaskedBlit(dst4, rgba, 0, 0, 0, 0, 3, 1, true));
	EXPECT_EQ(dst4.getPixel(0, 0), NColor8(0, 0, 0, 0));
	EXPECT_EQ(dst4.getPixel(2, 0), BACKGROUND);
}

TEST(NBlitterTransparent, BlendsColourByOpacity)
{
	struct Case
	{
		float opacity;
		bool result;
		uint8_t red; // destination red 100 under source red 201
	};
	// The opacities close to 0.5 all end at 150: 0.5 x 201 + 0.5 x 100 = 150.5, and the fraction
	// is dropped. NAN needs its own case because it is neither below 0 nor above 1.
	const Case cases[] = {
	    {0.5f, true, 150}, {0.5004f, true, 150}, {0.4996f, true, 150}, {0.52f, true, 152}, {0.0f, true, 100},
	    {1.0f, true, 201}, {-0.1f, false, 100},  {1.1f, false, 100},   {NAN, false, 100},
	};
	NImage src;
	src.init(1, 1, 4, -1);
	src.setPixel(0, 0, NColor8(201, 0, 255, 7));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.opacity);
		NImage dst;
		MakeFilled(dst, 1, 1, 4, NColor8(100, 255, 0, 60));
		EXPECT_EQ(NBlitter::TransparentBlit(dst, src, 0, 0, 0, 0, 1, 1, true, c.opacity), c.result);
		EXPECT_EQ(dst.getPixel(0, 0).r, c.red);
		// The destination keeps its own alpha, and the source's 7 plays no part.
		EXPECT_EQ(dst.getPixel(0, 0).a, 60);
	}
	// (0.52 x 201 + 0.48 x 100 = 152.52 floors to 152; the average would give 150.)
	NImage dst;
	MakeFilled(dst, 1, 1, 4, NColor8(100, 255, 0, 60));
	ASSERT_TRUE(NBlitter::TransparentBlit(dst, src, 0, 0, 0, 0, 1, 1, true, 0.52f));
	// Green is 0.48 x 255 = 122.4 and blue is 0.52 x 255 = 132.6, so both are cut down and not
	// rounded.
	EXPECT_EQ(dst.getPixel(0, 0), NColor8(152, 122, 132, 60));

	NImage indexed;
	indexed.init(1, 1, 1, -1);
	NImage indexedDst;
	indexedDst.init(1, 1, 1, -1);
	// The depths agree, but images of one byte per pixel are still refused.
	EXPECT_FALSE(NBlitter::TransparentBlit(indexedDst, indexed, 0, 0, 0, 0, 1, 1, false, 0.5f));
}

TEST(NBlitterAlpha, BlendsColourBySourceAlpha)
{
	NImage src;
	src.init(3, 1, 4, -1);
	src.setPixel(0, 0, NColor8(200, 0, 100, 128));
	src.setPixel(1, 0, NColor8(0, 0, 0, 0)); // the key
	src.setPixel(2, 0, NColor8(0, 255, 0, 255));
	NImage dst;
	MakeFilled(dst, 3, 1, 4, NColor8(100, 100, 100, 9));
	ASSERT_TRUE(NBlitter::AlphaBlit(dst, src, 0, 0, 0, 0, 3, 1, true));
	// (a x (s - d) + 256 x d) >> 8
	EXPECT_EQ(dst.getPixel(0, 0), NColor8(150, 50, 100, 9));
	EXPECT_EQ(dst.getPixel(1, 0), NColor8(100, 100, 100, 9));
	// Even alpha 255 is not quite a full copy: green is (255 x 155 + 25600) >> 8 = 65125 >> 8 =
	// 254.
	EXPECT_EQ(dst.getPixel(2, 0), NColor8(0, 254, 0, 9));

	NImage rgb;
	MakeSource(rgb, 3, 1, 3);
	NImage rgbDst;
	MakeFilled(rgbDst, 3, 1, 3, BACKGROUND);
	// Without stored alpha in the source there is nothing to blend by, so 3-byte sources are
	// refused with either clip setting.
	EXPECT_FALSE(NBlitter::AlphaBlit(rgbDst, rgb, 0, 0, 0, 0, 3, 1, true));
	EXPECT_FALSE(NBlitter::AlphaBlit(rgbDst, rgb, 0, 0, 0, 0, 3, 1, false));
	EXPECT_FALSE(NBlitter::AlphaBlit(dst, rgb, 0, 0, 0, 0, 3, 1, false));
}

TEST(NBlitterAlpha, KeyedBlitsClipLikeBlit)
{
	NImage src;
	MakeSource(src, 4, 3, 4);
	for (bool clip : {true, false})
	{
		NImage dst;
		MakeFilled(dst, 3, 2, 4, OPAQUE_BACKGROUND);
		ASSERT_TRUE(NBlitter::MaskedBlit(dst, src, -1, 1, 0, 0, 4, 3, clip));
		// Starting at (-1, 1), source column 0 falls off the left edge and just source row 0 fits
		// into the 3x2 destination, at row 1.
		ExpectCopied(dst, src, Rect{0, 1, 1, 0, 3, 1}, OPAQUE_BACKGROUND);
		ASSERT_TRUE(NBlitter::TransparentBlit(dst, src, 2, -2, 0, 0, 4, 3, clip, 1.0f));
		ASSERT_TRUE(NBlitter::AlphaBlit(dst, src, 2, -2, 0, 0, 4, 3, clip));
		// At (2, -2) a single pixel lands, source (0, 2) on destination (2, 0). Full opacity has
		// already copied its colour, and blending a colour with itself leaves it unchanged.
		EXPECT_EQ(dst.getPixel(2, 0).g, SourceColour(0, 2).g);
	}
}

TEST(NBlitterScale, ScaleDownAveragesOrSamplesBoxes)
{
	NImage src;
	src.init(4, 4, 4, -1);
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
			src.setPixel(x, y, NColor8((uint8_t)(x * 10), (uint8_t)(y * 10), (uint8_t)(x + y), 255));

	NImage dst;
	MakeFilled(dst, 2, 2, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::ScaleDownBlit(dst, src, 0, 0, 0, 0, 2, 2, 4, 4, true, true));
	// The box covers columns 0 and 1 and rows 0 and 1: red is (0 + 10 + 0 + 10) / 4 = 5 and blue
	// (0 + 1 + 1 + 2) / 4 = 1.
	EXPECT_EQ(dst.getPixel(0, 0), NColor8(5, 5, 1, 255));
	EXPECT_EQ(dst.getPixel(1, 1), NColor8(25, 25, 5, 255));

	ASSERT_TRUE(NBlitter::ScaleDownBlit(dst, src, 0, 0, 0, 0, 2, 2, 4, 4, false, false));
	// Sampling takes the top left pixel of the box, here source (2, 0), with no averaging.
	EXPECT_EQ(dst.getPixel(1, 0), NColor8(20, 0, 2, 255));

	// 3 columns into 2: boxes of columns 0 and 1..2.
	ASSERT_TRUE(NBlitter::ScaleDownBlit(dst, src, 0, 0, 0, 0, 2, 1, 3, 1, true, true));
	EXPECT_EQ(dst.getPixel(0, 0), NColor8(0, 0, 0, 255));
	EXPECT_EQ(dst.getPixel(1, 0), NColor8(15, 0, 1, 255));

	// Source pixels outside count as transparent black; output outside is dropped.
	MakeFilled(dst, 2, 2, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::ScaleDownBlit(dst, src, 1, 0, -1, 0, 2, 1, 4, 2, true, true));
	EXPECT_EQ(dst.getPixel(0, 0), BACKGROUND);
	// The box covers source columns -1 and 0 and rows 0 and 1, so two of its four pixels lie
	// outside. Green is 10 / 4 = 2 and alpha 510 / 4 = 127.
	EXPECT_EQ(dst.getPixel(1, 0), NColor8(0, 2, 0, 127));
}

TEST(NBlitterScale, ScaleUpStretchesNearestOrBilinear)
{
	NImage src;
	src.init(2, 1, 4, -1);
	src.setPixel(0, 0, NColor8(0, 100, 200, 255));
	src.setPixel(1, 0, NColor8(100, 200, 0, 255));

	NImage dst;
	MakeFilled(dst, 4, 1, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::ScaleUpBlit(dst, src, 0, 0, 0, 0, 4, 1, 2, 1, true, false));
	// Two source columns over four: nearest sampling repeats each one twice.
	EXPECT_EQ(dst.getPixel(1, 0), src.getPixel(0, 0));
	EXPECT_EQ(dst.getPixel(2, 0), src.getPixel(1, 0));

	ASSERT_TRUE(NBlitter::ScaleUpBlit(dst, src, 0, 0, 0, 0, 4, 1, 2, 1, true, true));
	EXPECT_EQ(dst.getPixel(0, 0), src.getPixel(0, 0));
	EXPECT_EQ(dst.getPixel(1, 0), src.getPixel(0, 0));
	// Column 2 is the one mixed pixel, halfway between the two: red (0 + 100) / 2 = 50, green 150,
	// blue 100.
	EXPECT_EQ(dst.getPixel(2, 0), NColor8(50, 150, 100, 255));
	EXPECT_EQ(dst.getPixel(3, 0), src.getPixel(1, 0));

	// Hanging over the destination's edge is allowed; only the inside is written.
	MakeFilled(dst, 4, 1, 4, BACKGROUND);
	ASSERT_TRUE(NBlitter::ScaleUpBlit(dst, src, 2, 0, 0, 0, 4, 1, 2, 1, true, false));
	EXPECT_EQ(dst.getPixel(1, 0), BACKGROUND);
	// Drawing starts at column 2, so columns 2 and 3 get the first two stretched columns, both
	// from source pixel 0.
	EXPECT_EQ(dst.getPixel(3, 0), src.getPixel(0, 0));

	NImage rgb;
	rgb.init(4, 1, 3, -1);
	// In order: no width, source starting at -1, source ending at column 3 of 2, destination
	// starting past the right edge at 5, and destination ending left of column 0.
	const Rect refused[] = {
	    {0, 0, 0, 0, 0, 1}, {0, 0, -1, 0, 4, 1}, {0, 0, 1, 0, 4, 1}, {5, 0, 0, 0, 4, 1}, {-5, 0, 0, 0, 4, 1}};
	for (const Rect& r : refused)
		EXPECT_FALSE(NBlitter::ScaleUpBlit(dst, src, r.dx, r.dy, r.sx, r.sy, r.w, r.h, 2, 1, true, false));
	EXPECT_FALSE(NBlitter::ScaleUpBlit(rgb, src, 0, 0, 0, 0, 4, 1, 2, 1, true, false));
}
