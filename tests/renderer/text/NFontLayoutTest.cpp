/*
 * Checks how text is laid out, using a small font whose advances are round numbers, so expected
 * positions can be worked out by hand. Measuring tests compare width, height and the stopping
 * point; drawing tests queue strings, render them and read the quads back from the font's vertex
 * buffer. The same rules for wrapping, box limits, line spacing and inline images are exercised on
 * both paths. Rendering normally empties the queue, which lets one font serve several cases in a
 * row. Quad tops and bottoms are negative because y is negated on the way to the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "FontFixture.h"
#include "NFont.h"
#include "NGlyphSet.h"
#include "NGlyphSetMgr.h"
#include "NIndBuf.h"
#include "NVertBuf.h"

namespace
{
const NColor8 TOP(255, 0, 0, 255);
const NColor8 BOTTOM(0, 0, 255, 128);

// Sets the id directly, so that a test can choose its exact bytes instead of taking what a name
// hashes to.
NHashedString NameOfId(int id)
{
	NHashedString name;
	name.id = id;
	return name;
}

// The inline-image marker of text markup: 0x7F and the two names' ids, little-endian.
std::string Marker(NHashedString set, NHashedString glyph)
{
	std::string marker(1, '\x7F');
	for (int id : {set.id, glyph.id})
		for (int shift = 0; shift < 32; shift += 8)
			marker.push_back((char)((unsigned int)id >> shift));
	return marker;
}

class FontLayout : public FontFixture
{
protected:
	void SetUp() override
	{
		FontFixture::SetUp();
		font = std::make_unique<NFont>();
		LoadTestFont(*font);
		pad = std::make_unique<NGlyphSet>();
		NGlyph button;
		button.width = 2;
		button.height = 1;
		pad->AddGlyph(button, buttonName);
	}

	// The manager is given only a raw pointer to the glyph set, which this fixture owns. The base
	// class deletes the manager afterwards.
	void TearDown() override
	{
		font.reset();
		pad.reset();
		FontFixture::TearDown();
	}

	// With both limits left at 0 the text has no box. The gradient flag is on, so BOTTOM colours
	// the lower corners.
	void Queue(const std::string& text, float x, float y, float maxWidth = 0, float maxHeight = 0,
	           float scale = 1)
	{
		font->DrawText(text.data(), (int)text.size(), x, y, scale, scale, TOP, BOTTOM, true, maxWidth,
		               maxHeight);
	}

	// Draws the queue; the quads drawn, read back from the font's buffer.
	std::vector<Quad> Render()
	{
		// Two triangles make a quad. The buffer holds one batch of at most MAX_QUADS, so the loop
		// stops there, and the result is the complete drawing only when the text fits a single
		// batch.
		const unsigned int triangles = PrimitivesDrawn([&] { font->RenderWith(renderer, nullptr); });
		const std::vector<float> positions = FloatsOf(*font, SU_POSITION);
		std::vector<Quad> quads;
		for (unsigned int quad = 0; quad < triangles / 2 && quad < (unsigned int)NFont::MAX_QUADS; ++quad)
			quads.push_back(QuadAt(positions, (int)quad));
		return quads;
	}

	// A quad has four vertices of two floats, so every eighth float is the left texture edge of
	// the next glyph. This reads the whole buffer, including quads left from earlier draws.
	std::vector<float> TexLefts()
	{
		const std::vector<float> uv = FloatsOf(*font, SU_TEXCOORD0);
		std::vector<float> lefts;
		for (size_t vertex = 0; vertex < uv.size(); vertex += 8)
			lefts.push_back(uv[vertex]);
		return lefts;
	}

	std::unique_ptr<NFont> font;
	std::unique_ptr<NGlyphSet> pad;
	NHashedString padName{"pad"};
	NHashedString buttonName{"button"};
};

struct MeasureCase
{
	const char* name;
	std::string text;
	int len;
	float scale;
	float maxWidth;
	float maxHeight;
	float width;
	float height;
	// Where measuring stopped, from the text's start.
	int stop;
};
} // namespace

TEST_F(FontLayout, MeasuringFollowsTheLayoutRules)
{
	// A letter advances 6 and a space 4. "ab cd" in a width of 20 breaks after "ab ", which
	// measures 6 + 6 + 4 = 16 with its trailing space, because "cd" would bring it to 28. With a
	// height of 15 only one line fits and measuring stops at offset 3, on the "c". A 48-wide word
	// in a box 20 by 35 is never placed, yet three whole lines, 30, are counted. Running into the
	// terminator returns the position after it, so "ab" with length 10 stops at 3.
	const MeasureCase cases[] = {
	    {"one line", "ab", 2, 1, 0, 0, 12, 10, 2},
	    {"to the terminator", "ab", 10, 1, 0, 0, 12, 10, 3},
	    {"scaled", "ab", 2, 2, 0, 0, 24, 20, 2},
	    {"line feed", "ab\ncde", 6, 1, 0, 0, 18, 20, 6},
	    {"a space advances", "a b", 3, 1, 0, 0, 16, 10, 3},
	    {"wrapped at a word", "ab cd", 5, 1, 20, 100, 16, 20, 5},
	    {"rest past the height", "ab cd", 5, 1, 20, 15, 16, 10, 3},
	    {"no height admits nothing", "ab", 2, 1, 100, 0, 0, 0, 0},
	    {"a word wider than the box fills its height", "abcdefgh", 8, 1, 20, 35, 0, 30, 0},
	    {"a tab advances nothing", "a\tb", 3, 1, 0, 0, 12, 10, 3},
	    {"an unmapped character advances nothing", "a?b", 3, 1, 0, 0, 12, 10, 3},
	    {"a skipped byte advances nothing",
	     "a\x81"
	     "b",
	     3, 1, 0, 0, 12, 10, 3},
	    {"a stray continuation byte is passed over",
	     "a\xA0"
	     "b",
	     3, 1, 0, 0, 12, 10, 3},
	    {"the count is of characters",
	     "\xC3\xA9"
	     "ab",
	     2, 1, 0, 0, 6, 10, 3},
	    {"nothing for no length", "ab", 0, 1, 0, 0, 0, 10, 0},
	};
	for (const MeasureCase& c : cases)
	{
		// Starting from -1 shows that both results are written even when they are 0.
		float width = -1;
		float height = -1;
		const char* stop = font->MeasureText(c.text.c_str(), c.len, width, height, c.scale, c.scale,
		                                     c.maxWidth, c.maxHeight);
		EXPECT_FLOAT_EQ(width, c.width) << c.name;
		EXPECT_FLOAT_EQ(height, c.height) << c.name;
		EXPECT_EQ(stop - c.text.c_str(), c.stop) << c.name;
	}
}

TEST_F(FontLayout, TheLeadingScaleSpacesLines)
{
	font->leadingScale = 2;
	float width = 0;
	float height = 0;
	font->MeasureText("a\nb\nc", 5, width, height, 1, 1, 0, 0);
	// The first line takes 10 and each further one 10 * 2, so three lines measure 10 + 20 + 20 =
	// 50.
	EXPECT_FLOAT_EQ(height, 50);
	Queue("a\nb", 0, 0);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 2u);
	EXPECT_FLOAT_EQ(quads[1].top, -20);
}

// With no line height, or a leading of 0, further lines never fill the box.
TEST_F(FontLayout, AWordNoLineCanTakeEndsTheTextEvenWhenLinesDoNotAdvance)
{
	// A leading of 1 is paired with a line height of 0, and a leading of 0 with the normal height,
	// so in both rounds a new line moves down by nothing.
	for (float leading : {1.0f, 0.0f})
	{
		WriteContent("flat.uv", MappingBytes(true, leading > 0 ? 0 : LINE, TestGlyphs()));
		NFont flat;
		flat.LoadMapping("flat.uv");
		flat.leadingScale = leading;
		float width = 0;
		float height = 0;
		const char* text = "a abcdefgh";
		// "a " takes 10 of the 20 units and the eight-letter word needs 48, so the text ends at
		// offset 2, where the word starts.
		EXPECT_EQ(flat.MeasureText(text, 10, width, height, 1, 1, 20, 100), text + 2) << leading;
		flat.DrawText(text, 10, 0, 0, 1, 1, TOP, TOP, false, 20, 100);
		// Four triangles are two quads: the "a" and the space, which is drawn as a quad too.
		EXPECT_EQ(PrimitivesDrawn([&] { flat.RenderWith(renderer, nullptr); }), 4u) << leading;
	}
}

TEST_F(FontLayout, InlineImagesMeasureAsTheirGlyphInLineHeights)
{
	NGlyphSetMgr::GetInstance()->AddGlyphSet(pad.get(), padName, NHashedString("pad_menu"));
	const std::string text = "a" + Marker(padName, buttonName) + "b";
	struct Case
	{
		const char* name;
		const char* variant;
		float width;
	};
	// The button is 2 line heights wide, 20 units, so the found variant measures 6 + 20 + 6 = 32.
	// When the font asks for a variant that is not registered, the image adds nothing and 12
	// remains.
	const Case cases[] = {{"variant found", "pad_menu", 32}, {"other variant", "pad_hud", 12}};
	for (const Case& c : cases)
	{
		font->glyphSetVariants[padName] = NHashedString(c.variant);
		float width = 0;
		float height = 0;
		const char* stop = font->MeasureText(text.c_str(), (int)text.size(), width, height, 1, 1, 0, 0);
		EXPECT_FLOAT_EQ(width, c.width) << c.name;
		// The length is given in bytes but counted in characters, and a marker is one character.
		// The count therefore outlasts the text, and measuring ends one past the terminator.
		EXPECT_EQ(stop, text.c_str() + text.size() + 1) << c.name;
	}
}

TEST_F(FontLayout, ASetWithoutAVariantForTheFontIsLookedUpWithTheNullVariant)
{
	NGlyphSetMgr::GetInstance()->AddGlyphSet(pad.get(), padName, NHashedString());
	const std::string text = "a" + Marker(padName, buttonName) + "b";
	float width = 0;
	float height = 0;
	font->MeasureText(text.c_str(), (int)text.size(), width, height, 1, 1, 0, 0);
	EXPECT_FLOAT_EQ(width, 32);
	// Measuring itself adds the null entry. This check has to come before the index below, since
	// indexing can create an entry as well.
	EXPECT_TRUE(font->glyphSetVariants.exists(padName));
	EXPECT_EQ(font->glyphSetVariants[padName], NHashedString());
}

TEST_F(FontLayout, AMarkerWithZeroBytesInItsIdsIsPassedOverWhole)
{
	// The ids are stored as 00 01 00 00 and 00 00 02 00. If those zeros were taken for the
	// terminator, the "b" would be lost.
	const NHashedString set = NameOfId(0x00000100);
	const NHashedString glyph = NameOfId(0x00020000);
	pad->AddGlyph(NGlyph{0, 0, 0, 0, 1, 1, 0, 0}, glyph);
	NGlyphSetMgr::GetInstance()->AddGlyphSet(pad.get(), set, NHashedString());
	const std::string text = "a" + Marker(set, glyph) + "b";
	float width = 0;
	float height = 0;
	font->MeasureText(text.c_str(), (int)text.size(), width, height, 1, 1, 0, 0);
	// The image is one line height wide: 6 + 10 + 6 = 22. The "b" is then drawn at 6 + 10 plus its
	// left spacing of 1, which is 17.
	EXPECT_FLOAT_EQ(width, 22);
	Queue(text, 0, 0);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 2u);
	EXPECT_FLOAT_EQ(quads[1].left, 17);
	EXPECT_EQ(pad->queuedGlyphs.count, 1u);
}

// A marker cut short at the end of the text would read past it.
TEST_F(FontLayout, AMarkerCutShortEndsTheText)
{
	// The marker has two of its eight id bytes, so the text ends at offset 2, before the marker.
	const std::string text = std::string("ab\x7F\x01\x02", 5);
	float width = 0;
	float height = 0;
	EXPECT_EQ(font->MeasureText(text.c_str(), 5, width, height, 1, 1, 0, 0), text.c_str() + 2);
	EXPECT_FLOAT_EQ(width, 12);
	Queue(text, 0, 0);
	EXPECT_EQ(Render().size(), 2u);
}

TEST_F(FontLayout, EachGlyphIsAQuadOneLineHighFromThePen)
{
	// At scale 2 the "a" starts at 3 + 1 * 2 = 5 and is 4 * 2 = 8 wide, ending at 13. The line is
	// 20 high, from -5 to -25. The pen then moves by 12 to 15, and the spacing of "b" puts its
	// left edge at 17.
	Queue("ab", 3, 5, 0, 0, 2);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 2u);
	EXPECT_FLOAT_EQ(quads[0].left, 5);
	EXPECT_FLOAT_EQ(quads[0].right, 13);
	EXPECT_FLOAT_EQ(quads[0].top, -5);
	EXPECT_FLOAT_EQ(quads[0].bottom, -25);
	EXPECT_FLOAT_EQ(quads[1].left, 17);
	const std::vector<float> uv = FloatsOf(*font, SU_TEXCOORD0);
	const float a = TexLeftOf('a');
	// Corners run top-left, top-right, bottom-left, bottom-right, two floats each, the same order
	// as the positions.
	const std::vector<float> expectedUV = {a, 0.25f, a + 4 / 256.0f, 0.25f, a, 0.5f, a + 4 / 256.0f, 0.5f};
	EXPECT_EQ(std::vector<float>(uv.begin(), uv.begin() + 8), expectedUV);
	const std::vector<float> cells = FloatsOf(*font, SU_TEXCOORD1);
	const std::vector<float> expectedCells = {0.3f, 0, 0.7f, 0, 0.3f, 1, 0.7f, 1};
	for (int i = 0; i < 8; ++i)
		EXPECT_FLOAT_EQ(cells[i], expectedCells[i]) << i;
}

TEST_F(FontLayout, GlyphsTakeTheTopColourAboveAndTheBottomColourBelow)
{
	Queue("a", 0, 0);
	font->DrawText("b", 1, 0, 20, 1, 1, TOP, BOTTOM, false, 0, 0);
	Render();
	NVertBuf* buffer = font->vertexBuffer;
	const int stream = buffer->getStreamNumByUsage(SU_COLOR);
	const NColor8* colours = static_cast<const NColor8*>(buffer->lockStream(stream, false, false));
	ASSERT_NE(colours, nullptr);
	// The first string was queued with the gradient on and the second with it off, so the second
	// has TOP at all four corners.
	const NColor8 expected[] = {TOP, TOP, BOTTOM, BOTTOM, TOP, TOP, TOP, TOP};
	for (int vertex = 0; vertex < 8; ++vertex)
		EXPECT_EQ(colours[vertex], expected[vertex]) << vertex;
	buffer->unlockStream(stream);
}

TEST_F(FontLayout, TextWrapsAtWordsInsideItsBox)
{
	struct Case
	{
		const char* name;
		std::string text;
		float maxWidth;
		float maxHeight;
		std::vector<float> lefts;
		std::vector<float> tops;
	};
	// Lefts include the left spacing of 1 for letters and none for the space, so "ab " gives 1, 7
	// and 12. A word wider than the box ends the text, but what came before it is still drawn.
	// Limits of 0 and 0 mean no box, while a 0 beside a positive limit is a real limit that admits
	// nothing.
	const Case cases[] = {
	    {"line feed", "a\nb", 0, 0, {1, 1}, {0, -10}},
	    {"wrap before a word", "ab cd", 20, 100, {1, 7, 12, 1, 7}, {0, 0, 0, -10, -10}},
	    {"box height ends the text", "ab cd", 20, 15, {1, 7, 12}, {0, 0, 0}},
	    {"a word no line takes ends the text", "ab cdefgh", 20, 100, {1, 7, 12}, {0, 0, 0}},
	    {"no height admits nothing", "ab", 100, 0, {}, {}},
	    {"no width admits no character", "ab", 0, 100, {}, {}},
	    {"a tab and a stray byte advance nothing",
	     "a\t\xA0"
	     "b",
	     0,
	     0,
	     {1, 7},
	     {0, 0}},
	};
	for (const Case& c : cases)
	{
		// Each render empties the queue, so a case sees only its own quads.
		Queue(c.text, 0, 0, c.maxWidth, c.maxHeight);
		const std::vector<Quad> quads = Render();
		ASSERT_EQ(quads.size(), c.lefts.size()) << c.name;
		for (size_t i = 0; i < quads.size(); ++i)
		{
			EXPECT_FLOAT_EQ(quads[i].left, c.lefts[i]) << c.name << " quad " << i;
			EXPECT_FLOAT_EQ(quads[i].top, c.tops[i]) << c.name << " quad " << i;
		}
	}
}

TEST_F(FontLayout, AStringCutOffByItsBoxLeavesTheNextOneDrawn)
{
	// The word is 48 wide in a box of 20, so this string gives no quads. Its end must not end the
	// whole queue: the "W" is still drawn, and as it has no spacing its left edge is exactly 30.
	Queue("abcdefgh", 0, 0, 20, 100);
	Queue("W", 30, 40);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 1u);
	EXPECT_FLOAT_EQ(quads[0].left, 30);
	EXPECT_FLOAT_EQ(quads[0].top, -40);
}

TEST_F(FontLayout, SixHundredGlyphsDrawInBatchesOf512And88WithUnbrokenLayout)
{
	Queue(std::string(600, 'a'), 0, 0);
	// Counts triangles directly, because the buffer holds only one batch at a time and Render
	// could not return 600 quads.
	EXPECT_EQ(PrimitivesDrawn([&] { font->RenderWith(renderer, nullptr); }), 1200u);
	const std::vector<float> positions = FloatsOf(*font, SU_POSITION);
	// The second batch overwrote the first 88 quads; the rest still hold the first batch.
	EXPECT_FLOAT_EQ(QuadAt(positions, 0).left, 512 * LETTER + 1);
	// The last glyph, number 599, sits in slot 599 - 512 = 87. Its left edge of 599 * 6 + 1 = 3595
	// shows that the pen carried on across the batch boundary.
	EXPECT_FLOAT_EQ(QuadAt(positions, 87).left, 599 * LETTER + 1);
	EXPECT_FLOAT_EQ(QuadAt(positions, 88).left, 88 * LETTER + 1);
	EXPECT_FLOAT_EQ(QuadAt(positions, 511).left, 511 * LETTER + 1);
}

TEST_F(FontLayout, InlineImagesAreQueuedOnTheirGlyphSetAtThePen)
{
	NGlyphSetMgr::GetInstance()->AddGlyphSet(pad.get(), padName, NHashedString("pad_menu"));
	font->glyphSetVariants[padName] = NHashedString("pad_menu");
	const std::string text =
	    "a" + Marker(padName, buttonName) + "b" + Marker(NHashedString("other"), buttonName) + "c";
	Queue(text, 4, 5, 0, 0, 2);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 3u);
	// From x = 4 at scale 2, "a" advances 12 and the image 2 * 10 * 2 = 40; the last 2 is the
	// scaled left spacing of "b".
	EXPECT_FLOAT_EQ(quads[1].left, 4 + 12 + 40 + 2);
	EXPECT_FLOAT_EQ(quads[2].left, 4 + 12 + 40 + 12 + 2) << "an image of an unknown set does not advance";
	ASSERT_EQ(pad->queuedGlyphs.count, 1u);
	const NGlyphSet::QueuedGlyph& image = pad->queuedGlyphs[0];
	// The image is queued at the pen after "a", 4 + 12 = 16. Unlike the quads its y is not
	// negated, and the line height is passed unscaled beside the scale.
	EXPECT_FLOAT_EQ(image.x, 16);
	EXPECT_FLOAT_EQ(image.y, 5);
	EXPECT_FLOAT_EQ(image.scaleX, 2);
	EXPECT_FLOAT_EQ(image.lineHeight, LINE);
	EXPECT_EQ(image.topColor, TOP);
	EXPECT_EQ(image.bottomColor, BOTTOM);
}

TEST_F(FontLayout, JustifiedLinesSpreadOverTheBoxWidth)
{
	font->justify = true;
	Queue("ab cd", 0, 0, 20, 100);
	const std::vector<Quad> quads = Render();
	ASSERT_EQ(quads.size(), 5u);
	// The first line, "ab ", is 16 wide, leaving 4 units for its two gaps. "b" moves by 2, from 7
	// to 9, and the space by 4, from 12 to 16, so the line ends at 20. The last line keeps its
	// natural positions.
	const float lefts[] = {1, 9, 16, 1, 7};
	for (int i = 0; i < 5; ++i)
		EXPECT_FLOAT_EQ(quads[i].left, lefts[i]) << i;
}

TEST_F(FontLayout, AQueueKeptForASecondPictureKeepsItsText)
{
	char text[] = "ab";
	// Queue takes a std::string, so the characters handed to the font are gone once this call
	// returns. Drawing "ab" later relies on the font's own copy.
	Queue(text, 0, 0);
	// With this off, rendering leaves the strings queued, so the second picture holds both pairs,
	// four quads.
	renderer->clearDrawQueues = false;
	EXPECT_EQ(Render().size(), 2u);
	strcpy(text, "zz");
	Queue(text, 0, 20);
	renderer->clearDrawQueues = true;
	EXPECT_EQ(Render().size(), 4u);
	const std::vector<float> lefts = TexLefts();
	EXPECT_FLOAT_EQ(lefts[0], TexLeftOf('a'));
	// Entry 2 is the first glyph of the second string, after the two quads of "ab".
	EXPECT_FLOAT_EQ(lefts[2], TexLeftOf('z'));
	EXPECT_EQ(font->queuedStrings.count, 0u);
	EXPECT_EQ(font->textUsed, 0u);
	EXPECT_EQ(Render().size(), 0u);
}

TEST_F(FontLayout, ADeviceResetRebuildsTheBuffers)
{
	// A single named string gives both Queue calls the same pointer and contents, the case in
	// which a copy could be reused.
	const std::string text = "ab";
	Queue(text, 0, 0);
	renderer->ReleaseDynamicResources();
	EXPECT_EQ(font->vertexBuffer, nullptr);
	renderer->RenewDynamicResources();
	ASSERT_NE(font->vertexBuffer, nullptr);
	EXPECT_EQ(font->vertexBuffer->vertexCount, 4 * NFont::MAX_QUADS);
	EXPECT_EQ(font->indexBuffer->indexCount, 6 * NFont::MAX_QUADS);
	// The emptied text buffer takes the same text again as a new copy, not as the forgotten one.
	Queue(text, 0, 20);
	// The second entry points at the start of the text buffer, and only its two letters and
	// terminator are in use. The string queued before the reset is still there, hence four quads.
	EXPECT_EQ(font->queuedStrings[1].text, font->textBuffer);
	EXPECT_EQ(font->textUsed, 3u);
	EXPECT_EQ(Render().size(), 4u);
}
