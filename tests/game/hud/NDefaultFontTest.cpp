/*
 * Checks that the default font has a usable glyph map and that drawn text agrees with its own
 * measurement. The second test measures a string, draws it white on black, and finds the bounding
 * box of the bright pixels to compare with the measured one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "EngineFrameFixture.h"
#include "NDefaultFont.h"

namespace
{
using DefaultFontGL = EngineFrameFixture;
} // namespace

TEST_F(DefaultFontGL, ItMapsTheEnginesFontSheet)
{
	StartWindow(160, 120);
	NDefaultFont font;
	EXPECT_GT(font.lineHeight, 0);
	EXPECT_GE(font.glyphMap.count, 95u) << "printable ASCII at least";
}

// Text in the HUD font lands in the window inside the box MeasureText gives, and fills it across.
TEST_F(DefaultFontGL, HUDTextLandsWhereMeasureTextSays)
{
	StartWindow(320, 200);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	NFont* font = game->GetDefaultFont();
	ASSERT_NE(font, nullptr);
	const char text[] = "Halcyra 1984";
	const int length = (int)strlen(text);
	const float left = 40, top = 60;
	float width = 0, height = 0;
	// The scale of 2 and the two trailing zeros must match the DrawText call, or the boxes are not
	// comparable.
	font->MeasureText(text, length, width, height, 2, 2, 0, 0);
	ASSERT_GT(width, 0);
	font->DrawText(text, length, left, top, 2, 2, NColor8(255, 255, 255, 255), NColor8(255, 255, 255, 255),
	               false, 0, 0);
	const Picture frame = DrawFrame();
	// The box starts inside out, so with no bright pixel maxX stays -1 and the assertion below
	// stops the test.
	int minX = frame.width, maxX = -1, minY = frame.height, maxY = -1;
	for (int y = 0; y < frame.height; ++y)
		for (int x = 0; x < frame.width; ++x)
		{
			// Faint edge pixels below half brightness do not count as text.
			if (frame.At(x, y).r < 128)
				continue;
			minX = std::min(minX, x);
			maxX = std::max(maxX, x);
			minY = std::min(minY, y);
			maxY = std::max(maxY, y);
		}
	ASSERT_GE(maxX, 0) << "the text shows";
	EXPECT_GE(minX, left);
	// maxX is the last lit column, while left + width is the first one outside the box, hence the
	// strict comparison.
	EXPECT_LT(maxX, left + width);
	EXPECT_GE(minY, top);
	EXPECT_LT(maxY, top + height);
	EXPECT_LE(minX, left + 4) << "it starts at the left of the box";
	EXPECT_GE(maxX, left + width - 6) << "and reaches its right";
	EXPECT_GT(maxY - minY, height / 2) << "letters from cap height to the baseline";
}
