/*
 * Checks a glyph set from adding named images to drawing them. DrawGlyph moves the pen and puts an
 * image on the queue, and RenderWith turns the queue into quads in the vertex buffer and may then
 * empty it. The tests look at each stage: the pen after a call, the queue's entries, the number of
 * primitives drawn and the floats left in the buffer. Sizes and offsets of a glyph are in line
 * heights, so the expected positions are products of those, the line height and the scale.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FontFixture.h"
#include "NGlyphSet.h"
#include "NIndBuf.h"
#include "NVertBuf.h"

namespace
{
const NColor8 RED(255, 0, 0, 255);
const NColor8 BLUE(0, 0, 255, 128);

// The texture rectangle is fixed, running from 0.25 to 0.5 across and from 0.5 to 0.625 down, so
// that tests can state exact coordinates. Only size and offset vary.
NGlyph GlyphOf(float width, float height, float offsetX, float offsetY)
{
	NGlyph glyph;
	glyph.texLeft = 0.25f;
	glyph.texTop = 0.5f;
	glyph.texWidth = 0.25f;
	glyph.texHeight = 0.125f;
	glyph.width = width;
	glyph.height = height;
	glyph.offsetX = offsetX;
	glyph.offsetY = offsetY;
	return glyph;
}

class GlyphSets : public FontFixture
{
protected:
	void SetUp() override
	{
		FontFixture::SetUp();
		set = std::make_unique<NGlyphSet>();
	}

	void TearDown() override
	{
		// The set holds vertex and index buffers, so it is released before the base fixture shuts
		// down.
		set.reset();
		FontFixture::TearDown();
	}

	std::unique_ptr<NGlyphSet> set;
	NHashedString icon{"icon"};
};
} // namespace

TEST_F(GlyphSets, AGlyphNameKeepsItsFirstGlyphUntilCleared)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	set->AddGlyph(GlyphOf(3, 3, 0, 0), icon);
	float x = 0;
	float y = 0;
	set->MeasureGlyph(icon, 10, x, y, 1, 1, 0, 0);
	// The advance is 1 * 10 * 1 = 10. Had the second glyph replaced the first, its width of 3
	// would have given 30.
	EXPECT_FLOAT_EQ(x, 10);
	set->Clear();
	EXPECT_EQ(set->glyphs.count, 0u);
}

TEST_F(GlyphSets, MeasureAndDrawAdvanceByWidthInLineHeightsAtTheScale)
{
	struct Case
	{
		float width;
		float lineHeight;
		float scaleX;
		float advance;
	};
	// The advance is width * lineHeight * scaleX: 2 * 16 * 0.5 = 16, 1 * 10 * 2 = 20 and 0.5 * 14
	// * 1 = 7.
	const Case cases[] = {{2, 16, 0.5f, 16}, {1, 10, 2, 20}, {0.5f, 14, 1, 7}};
	for (const Case& c : cases)
	{
		set->Clear();
		// The horizontal offset would show if it leaked into the advance: in the first case it
		// would add 0.75 * 16 * 0.5 = 6, ending at 27 instead of 21.
		set->AddGlyph(GlyphOf(c.width, 1, 0.75f, 0), icon);
		float x = 5;
		float y = -3;
		set->MeasureGlyph(icon, c.lineHeight, x, y, c.scaleX, 9, 1, 1);
		EXPECT_FLOAT_EQ(x, 5 + c.advance) << c.width;
		x = 5;
		set->DrawGlyph(icon, c.lineHeight, x, y, c.scaleX, 9, RED, BLUE, false, 1, 1);
		EXPECT_FLOAT_EQ(x, 5 + c.advance) << "the offset is not part of the advance";
		EXPECT_FLOAT_EQ(y, -3);
	}
	// One entry for each case: measuring queues nothing, and the Clear at the start of each round
	// drops the glyphs but not the images already queued.
	EXPECT_EQ(set->queuedGlyphs.count, 3u);
}

TEST_F(GlyphSets, AnUnknownNameMeasuresQueuesAndMovesNothing)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	float x = 5;
	float y = 7;
	set->MeasureGlyph(NHashedString("missing"), 10, x, y, 1, 1, 0, 0);
	set->DrawGlyph(NHashedString("missing"), 10, x, y, 1, 1, RED, RED, false, 0, 0);
	EXPECT_FLOAT_EQ(x, 5);
	EXPECT_FLOAT_EQ(y, 7);
	EXPECT_EQ(set->queuedGlyphs.count, 0u);
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 0u);
}

TEST_F(GlyphSets, AQueuedImageKeepsThePenInScreenPixelsAndItsColours)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	for (bool gradient : {false, true})
	{
		float x = 12;
		float y = -20;
		set->DrawGlyph(icon, 10, x, y, 2, 3, RED, BLUE, gradient, 50, 60);
	}
	ASSERT_EQ(set->queuedGlyphs.count, 2u);
	const NGlyphSet::QueuedGlyph& flat = set->queuedGlyphs[0];
	EXPECT_FLOAT_EQ(flat.x, 12);
	// The queue stores y with its sign turned, so a pen at -20 is kept as 20, counting downwards.
	EXPECT_FLOAT_EQ(flat.y, 20);
	EXPECT_FLOAT_EQ(flat.scaleX, 2);
	EXPECT_FLOAT_EQ(flat.scaleY, 3);
	EXPECT_FLOAT_EQ(flat.maxWidth, 50);
	EXPECT_FLOAT_EQ(flat.maxHeight, 60);
	EXPECT_FLOAT_EQ(flat.lineHeight, 10);
	EXPECT_EQ(flat.topColor, RED);
	// Without the gradient flag the bottom colour is taken from the top one and the BLUE argument
	// is ignored.
	EXPECT_EQ(flat.bottomColor, RED);
	EXPECT_EQ(set->queuedGlyphs[1].bottomColor, BLUE);
}

// A status icon two lines high, lifted half a line: from half a line above the line's top to one
// and a half lines below it.
TEST_F(GlyphSets, AnImageIsDrawnAtItsOffsetAndSizeInLineHeights)
{
	set->AddGlyph(GlyphOf(2, 2, 0, -0.5f), icon);
	float x = 10;
	float y = -20;
	set->DrawGlyph(icon, 10, x, y, 1, 1, RED, BLUE, true, 0, 0);
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 2u);
	// With y upwards, the left edge is 10 and the right edge 10 + 2 * 10 = 30. The offset of -0.5
	// lifts the top by 5, from -20 to -15, and the height of 20 puts the bottom at -35.
	const Quad quad = QuadAt(FloatsOf(*set, SU_POSITION), 0);
	EXPECT_FLOAT_EQ(quad.left, 10);
	EXPECT_FLOAT_EQ(quad.right, 30);
	EXPECT_FLOAT_EQ(quad.top, -15);
	EXPECT_FLOAT_EQ(quad.bottom, -35);
	const std::vector<float> uv = FloatsOf(*set, SU_TEXCOORD0);
	// The corners run top left, top right, bottom left, bottom right, as u and v pairs.
	const std::vector<float> expectedUV = {0.25f, 0.5f, 0.5f, 0.5f, 0.25f, 0.625f, 0.5f, 0.625f};
	EXPECT_EQ(std::vector<float>(uv.begin(), uv.begin() + 8), expectedUV);
	const std::vector<float> cells = FloatsOf(*set, SU_TEXCOORD1);
	// The second coordinate set spans 0 to 1 over the image in the same corner order, whatever
	// part of the texture it shows.
	const std::vector<float> expectedCells = {0, 0, 1, 0, 0, 1, 1, 1};
	EXPECT_EQ(std::vector<float>(cells.begin(), cells.begin() + 8), expectedCells);
}

TEST_F(GlyphSets, AtMost256ImagesAreDrawnInAFrame)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	for (int i = 0; i < 300; ++i)
	{
		float x = (float)i;
		float y = 0;
		set->DrawGlyph(icon, 1, x, y, 1, 1, RED, RED, false, 0, 0);
	}
	// Each image is two triangles. Those beyond the cap are dropped and not held for the next
	// frame, as the empty queue below shows.
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 2u * NGlyphSet::MAX_QUADS);
	EXPECT_EQ(set->queuedGlyphs.count, 0u);
}

TEST_F(GlyphSets, TheQueueIsDrawnAgainUntilARenderClearsIt)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	float x = 0;
	float y = 0;
	set->DrawGlyph(icon, 10, x, y, 1, 1, RED, RED, false, 0, 0);
	// The renderer's flag decides whether RenderWith empties the queue, so with it off the same
	// image can be drawn in a second pass.
	renderer->clearDrawQueues = false;
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 2u);
	EXPECT_EQ(set->queuedGlyphs.count, 1u);
	renderer->clearDrawQueues = true;
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 2u);
	EXPECT_EQ(set->queuedGlyphs.count, 0u);
	EXPECT_GE(set->queuedGlyphs.capacity, 1u) << "the queue keeps its storage";
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 0u);
}

TEST_F(GlyphSets, ADeviceResetRebuildsTheBuffers)
{
	set->AddGlyph(GlyphOf(1, 1, 0, 0), icon);
	renderer->ReleaseDynamicResources();
	EXPECT_EQ(set->vertexBuffer, nullptr);
	renderer->RenewDynamicResources();
	ASSERT_NE(set->vertexBuffer, nullptr);
	// The buffers are rebuilt at full size, four vertices and six indices for each quad, whatever
	// is queued.
	EXPECT_EQ(set->vertexBuffer->vertexCount, 4 * NGlyphSet::MAX_QUADS);
	EXPECT_EQ(set->indexBuffer->indexCount, 6 * NGlyphSet::MAX_QUADS);
	float x = 0;
	float y = 0;
	// The glyph was added before the reset and still draws, so only the buffers are lost with the
	// device.
	set->DrawGlyph(icon, 10, x, y, 1, 1, RED, RED, false, 0, 0);
	EXPECT_EQ(PrimitivesDrawn([&] { set->RenderWith(renderer, nullptr); }), 2u);
}
