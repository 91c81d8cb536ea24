/*
 * Covers what the font stores, as opposed to where it draws: the glyph map read from mapping files
 * and the strings queued for a frame. Loading tests write files into the content folder, valid or
 * damaged, and look at the resulting map and line height. Queue tests look at the entries and at
 * how much of the shared text buffer is used, where each copy takes its length plus a terminator.
 * Tick_CommitUpdate ends a frame by emptying the queue and the buffer, while the overflow report
 * stays set across frames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "FontFixture.h"
#include "NFont.h"

namespace
{
const NColor8 WHITE(255, 255, 255, 200);
const NColor8 GOLD(255, 200, 0, 100);
const char* OVERFLOW_TEXT = "Font rendering exceeded maximum characters per frame.";

// The search resumes one character after a match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& wanted)
{
	int count = 0;
	for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1))
		++count;
	return count;
}

class Fonts : public FontFixture
{
protected:
	void SetUp() override
	{
		FontFixture::SetUp();
		font = std::make_unique<NFont>();
	}

	void TearDown() override
	{
		font.reset();
		FontFixture::TearDown();
	}

	void Queue(const char* text, int len) { font->DrawText(text, len, 1, 2, 1, 1, WHITE, GOLD, false, 0, 0); }

	std::unique_ptr<NFont> font;
};
} // namespace

TEST_F(Fonts, TaggedFilesHoldSixteenBitCodesAndUntaggedFilesEightBitOnes)
{
	// The width has its top bit set and would turn negative if read as signed. An 8-bit file keeps
	// only the low byte of the code, so 0x20AC arrives as 0xAC while its texture edge still comes
	// from the full code.
	const std::vector<Glyph> glyphs = {{0x20AC, 0x80000000u, -2, 3}, {'a', 4, 1, 1}};
	for (bool tagged : {true, false})
	{
		NFont loaded;
		WriteContent("map.uv", MappingBytes(tagged, 12, glyphs));
		loaded.LoadMapping("map.uv");
		EXPECT_EQ(loaded.lineHeight, 12);
		EXPECT_EQ(loaded.extraMetrics[0], 1001);
		EXPECT_EQ(loaded.extraMetrics[12], 1013);
		const unsigned short euroCode = tagged ? 0x20AC : 0xAC;
		const auto* euro = loaded.glyphMap.find(euroCode);
		ASSERT_NE(euro, nullptr) << tagged;
		EXPECT_EQ(loaded.glyphMap.count, 2u);
		EXPECT_FLOAT_EQ(euro->entry.value.width, 2147483648.0f) << "the width is unsigned";
		EXPECT_FLOAT_EQ(euro->entry.value.leftSpacing, -2) << "the spacings are signed";
		EXPECT_FLOAT_EQ(euro->entry.value.rightSpacing, 3);
		EXPECT_FLOAT_EQ(euro->entry.value.texLeft, TexLeftOf(0x20AC));
		EXPECT_FLOAT_EQ(euro->entry.value.texTop, 0.25f);
		EXPECT_FLOAT_EQ(euro->entry.value.texBottom, 0.5f);
	}
}

TEST_F(Fonts, ALaterRecordOrFileReplacesACodeAndAddsTheRest)
{
	// "a" appears twice in one file, and the later record wins with width 7. The second file then
	// replaces "b", adds "c" and leaves "a" alone, making three codes.
	WriteContent("first.uv", MappingBytes(true, 10, {{'a', 4, 1, 1}, {'a', 7, 0, 0}, {'b', 4, 1, 1}}));
	WriteContent("second.uv", MappingBytes(false, 16, {{'b', 9, 0, 0}, {'c', 4, 1, 1}}));
	font->LoadMapping("first.uv");
	EXPECT_FLOAT_EQ(font->glyphMap['a'].width, 7);
	font->LoadMapping("second.uv");
	EXPECT_EQ(font->lineHeight, 16);
	EXPECT_EQ(font->glyphMap.count, 3u);
	EXPECT_FLOAT_EQ(font->glyphMap['a'].width, 7);
	EXPECT_FLOAT_EQ(font->glyphMap['b'].width, 9);
}

TEST_F(Fonts, AMappingFileThatIsMissingOrCutShortLeavesTheFontUnchanged)
{
	LoadTestFont(*font);
	std::vector<std::string> files;
	for (bool tagged : {true, false})
	{
		// "W" has width 1 here and 8 in the loaded font. A file cut inside its second record still
		// holds a complete "W", so a loader that stored records as it read them would be caught.
		const std::string whole = MappingBytes(tagged, 20, {{'W', 1, 0, 0}, {'Z', 4, 1, 1}});
		for (size_t cut = 0; cut < whole.size(); ++cut)
			files.push_back(whole.substr(0, cut));
		// Filling all four bytes gives counts of 0x03030303 and 0xFFFFFFFF, far more records than
		// the file holds. The second would be -1 if taken as signed.
		for (uint8_t count : {3, 255})
		{
			std::string countTooLarge = whole;
			// The count follows the 8-byte tag, or opens the file when there is none.
			const size_t at = tagged ? 8 : 0;
			countTooLarge.replace(at, 4, std::string(4, (char)count));
			files.push_back(countTooLarge);
		}
	}
	for (size_t i = 0; i < files.size(); ++i)
	{
		WriteContent("bad.uv", files[i]);
		EXPECT_FALSE(font->LoadMapping("bad.uv")) << "file " << i;
		EXPECT_EQ(font->lineHeight, LINE) << "file " << i;
		EXPECT_FLOAT_EQ(font->glyphMap['W'].width, 8) << "file " << i;
		EXPECT_EQ(font->glyphMap.count, TestGlyphs().size()) << "file " << i;
	}
	EXPECT_FALSE(font->LoadMapping("no such file.uv"));
	EXPECT_EQ(font->lineHeight, LINE);
}

// A font whose sheet cannot be drawn is emptied: it measures 0 x 0, lays out nothing, and may be
// given a mapping again.
TEST_F(Fonts, AForgottenMappingLeavesAFontThatMeasuresAndLaysOutNothing)
{
	LoadTestFont(*font);
	font->ForgetMapping();
	EXPECT_EQ(font->lineHeight, 0);
	EXPECT_EQ(font->glyphMap.count, 0u);
	// Nonzero starting values show that measuring an empty font still writes both results.
	float width = 1, height = 1;
	font->MeasureText("WZ", 2, width, height, 2, 2, 0, 0);
	EXPECT_EQ(width, 0.0f);
	EXPECT_EQ(height, 0.0f);
	font->DrawText("WZ", 2, 0, 0, 1, 1, NColor8(255, 255, 255, 255), NColor8(255, 255, 255, 255), false, 0, 0);
	EXPECT_EQ(PrimitivesDrawn([&] { font->RenderWith(renderer, nullptr); }), 0u);
	LoadTestFont(*font);
	EXPECT_FLOAT_EQ(font->glyphMap['W'].width, 8) << "read again";
}

TEST_F(Fonts, TheDefaultFontMapsTheWesternCharactersOntoItsSheet)
{
	font->LoadMapping("Font_Tahoma_8_256.uv");
	ASSERT_GT(font->lineHeight, 0);
	for (unsigned short code = ' '; code <= '~'; ++code)
		EXPECT_TRUE(font->glyphMap.exists(code)) << code;
	for (unsigned short code : {0xE9, 0xFF, 0x20AC, 0x2026})
		EXPECT_TRUE(font->glyphMap.exists(code)) << code;
	for (auto* node = font->glyphMap.first(); node; node = node->next())
	{
		const NFontMapping& m = node->entry.value;
		EXPECT_GE(m.texLeft, 0.0f);
		EXPECT_LE(m.texRight, 1.0f);
		// The sheet is 256 pixels across, so texture coordinates times 256 are pixels. These must
		// equal the stored width, or glyphs would be stretched when drawn at scale 1.
		EXPECT_FLOAT_EQ((m.texRight - m.texLeft) * 256, m.width) << node->entry.key;
		EXPECT_FLOAT_EQ((m.texBottom - m.texTop) * 256, (float)font->lineHeight) << node->entry.key;
		EXPECT_GT(m.leftSpacing + m.width + m.rightSpacing, 0.0f) << node->entry.key;
	}
}

TEST_F(Fonts, TheTextBufferTakesTextUpToItsLastByte)
{
	struct Case
	{
		int length;
		bool fits;
	};
	// With the terminator, 8191 characters take exactly 8192 bytes and fill the buffer; one more
	// does not fit.
	for (const Case c : {Case{8191, true}, Case{8192, false}, Case{20000, false}})
	{
		const std::string text((size_t)c.length, 'a');
		BoxCapture boxes;
		Queue(text.c_str(), c.length);
		EXPECT_EQ(font->queuedStrings.count, c.fits ? 1u : 0u) << c.length;
		EXPECT_EQ(font->textUsed, c.fits ? 8192u : 0u) << c.length;
		EXPECT_EQ(Occurrences(boxes.Text(), OVERFLOW_TEXT), c.fits ? 0 : 1) << c.length;
		EXPECT_EQ(Occurrences(boxes.Text(), "Dev Error"), c.fits ? 0 : 1) << c.length;
		font->Tick_CommitUpdate(0, 1);
		// The report flag outlives the commit, so without this reset the third case would overflow
		// without a box.
		font->overflowReported = false;
	}
}

TEST_F(Fonts, AFullBufferDropsTheStringButLaterShorterOnesFit)
{
	const std::string big(8000, 'a');
	const std::string medium(300, 'b');
	BoxCapture boxes;
	Queue(big.c_str(), (int)big.size());
	Queue(medium.c_str(), (int)medium.size());
	Queue("ccc", 3);
	ASSERT_EQ(font->queuedStrings.count, 2u);
	EXPECT_STREQ(font->queuedStrings[1].text, "ccc");
	// 8001 bytes are used by the first string and the 301 for the second would pass 8192, so it is
	// dropped whole. "ccc" needs only 4, giving 8005.
	EXPECT_EQ(font->textUsed, 8005u);
}

// Every frame that overflows would otherwise stop the game on a box, once per string.
TEST_F(Fonts, AnOverflowingFrameShowsItsBoxOnlyOnce)
{
	const std::string big(5000, 'a');
	BoxCapture boxes;
	for (int frame = 0; frame < 3; ++frame)
	{
		// Moving the start by one each time makes the texts differ, so none can share an earlier
		// copy. The first takes 5001 bytes and the other two overflow: six overflows over three
		// frames, one box.
		for (int call = 0; call < 3; ++call)
			Queue(big.c_str() + call, (int)big.size() - call);
		font->Tick_CommitUpdate(0, 1);
	}
	EXPECT_EQ(Occurrences(boxes.Text(), OVERFLOW_TEXT), 1);
}

TEST_F(Fonts, AShadowedTextSharesOneCopyWithItsShadow)
{
	const char* text = "shadow";
	font->DrawShadowedText(text, 6, 10, 20, 2, 3, WHITE, GOLD, true, 50, 60, 1, -2);
	ASSERT_EQ(font->queuedStrings.count, 2u);
	EXPECT_EQ(font->textUsed, 7u);
	// The shadow is queued first, so the lit text is drawn over it. Both entries point at one copy
	// of six letters and a terminator, 7 bytes.
	const NFont::QueuedString& shadow = font->queuedStrings[0];
	const NFont::QueuedString& lit = font->queuedStrings[1];
	EXPECT_EQ(shadow.text, lit.text);
	EXPECT_STREQ(lit.text, "shadow");
	// The offset is added to the position: 10 + 1 = 11 and 20 - 2 = 18.
	EXPECT_FLOAT_EQ(shadow.x, 11);
	EXPECT_FLOAT_EQ(shadow.y, 18);
	// The shadow is black but takes its alpha, 200, from the top colour.
	EXPECT_EQ(shadow.topColor, NColor8(0, 0, 0, WHITE.a));
	EXPECT_EQ(shadow.bottomColor, NColor8(0, 0, 0, WHITE.a)) << "the shadow has no gradient";
	EXPECT_FLOAT_EQ(lit.x, 10);
	EXPECT_FLOAT_EQ(lit.scaleY, 3);
	EXPECT_FLOAT_EQ(lit.maxWidth, 50);
	EXPECT_FLOAT_EQ(lit.maxHeight, 60);
	EXPECT_EQ(lit.topColor, WHITE);
	EXPECT_EQ(lit.bottomColor, GOLD);
}

// A caller that refills one buffer with other text must not see the earlier text drawn twice.
TEST_F(Fonts, ABufferRefilledWithOtherTextIsCopiedAgain)
{
	char buffer[8];
	struct Step
	{
		const char* text;
		unsigned int used;
	};
	// Every step passes the same pointer. The repeated "abc" adds nothing, "xyz" adds 4, and "xy"
	// adds 3 although it is the start of the previous text, since its length differs.
	const Step steps[] = {{"abc", 4}, {"abc", 4}, {"xyz", 8}, {"xy", 11}};
	for (const Step& step : steps)
	{
		strcpy(buffer, step.text);
		Queue(buffer, (int)strlen(buffer));
		EXPECT_EQ(font->textUsed, step.used) << step.text;
		EXPECT_STREQ(font->queuedStrings[font->queuedStrings.count - 1].text, step.text);
	}
	EXPECT_STREQ(font->queuedStrings[0].text, "abc");
}

TEST_F(Fonts, NothingIsQueuedForNoText)
{
	// Null text, a zero length and a negative length must each leave both the queue and the text
	// buffer untouched.
	Queue(nullptr, 4);
	Queue("abc", 0);
	Queue("abc", -1);
	EXPECT_EQ(font->queuedStrings.count, 0u);
	EXPECT_EQ(font->textUsed, 0u);
}

TEST_F(Fonts, TheEngineTickCommitEmptiesTheQueueAndKeepsItsStorage)
{
	const char* text = "abc";
	// Five entries share one copy of the text, so this grows the queue without filling the buffer.
	for (int i = 0; i < 5; ++i)
		Queue(text, 3);
	const unsigned int capacity = font->queuedStrings.capacity;
	font->Tick_CalcUpdate(0, 1);
	EXPECT_EQ(font->queuedStrings.count, 5u);
	font->Tick_CommitUpdate(0, 1);
	EXPECT_EQ(font->queuedStrings.count, 0u);
	EXPECT_EQ(font->queuedStrings.capacity, capacity);
	EXPECT_EQ(font->textUsed, 0u);
	Queue(text, 3);
	// If the last copy were still remembered after the commit, this string would point into the
	// emptied buffer and the count would stay 0.
	EXPECT_EQ(font->textUsed, 4u) << "the last copy is forgotten with the frame";
}

// Layout finds the common characters in a table of their own and the rest in the glyph map: both
// follow every file loaded, and a code point beyond 16 bits takes the glyph of its low 16 bits.
TEST_F(Fonts, LayoutFollowsEachLoadedFileForEveryKindOfCharacter)
{
	WriteContent("first.uv", MappingBytes(true, 10, {{'a', 4, 1, 1}, {0x20AC, 5, 0, 0}}));
	WriteContent("second.uv", MappingBytes(true, 10, {{'a', 7, 0, 0}, {'b', 9, 0, 0}, {'A', 2, 0, 0}}));
	struct Case
	{
		const char* text;
		float first;
		float second;
	};
	// "a", "b", the euro sign, then U+10041, whose low 16 bits are those of "A".
	const Case cases[] = {{"a", 6, 7}, {"b", 0, 9}, {"\xE2\x82\xAC", 5, 5}, {"\xF0\x90\x81\x81", 0, 2},
	                      {"ab\xE2\x82\xAC", 11, 21}};
	auto widthOf = [this](const char* text)
	{
		float width = -1;
		float height = -1;
		// strlen counts bytes, which is at least the number of characters, so the whole text is
		// measured.
		font->MeasureText(text, (int)strlen(text), width, height, 1, 1, 0, 0);
		return width;
	};
	font->LoadMapping("first.uv");
	for (const Case& c : cases)
		EXPECT_FLOAT_EQ(widthOf(c.text), c.first) << c.text;
	font->LoadMapping("second.uv");
	for (const Case& c : cases)
		EXPECT_FLOAT_EQ(widthOf(c.text), c.second) << c.text;
}
