/*
 * Draws text with the default font and its sheet, then judges the result by reading pixels back
 * from the target. One test checks that lit pixels stay inside the box that MeasureText reports,
 * the other that a shadow lands at its offset from the letter. Both queue text first, render it
 * with the font and only then read the screen, with row 0 at the top to match text coordinates.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FontFixture.h"
#include "NFont.h"
#include "NGLObjectTexture.h"
#include "NTexture.h"

namespace
{
// Text from the engine's default font and sheet, drawn by the real renderer on the 64 x 64 target.
class FontDrawing : public FontFixture
{
protected:
	void SetUp() override
	{
		FontFixture::SetUp();
		font = std::make_unique<NFont>();
		font->LoadMapping("Font_Tahoma_8_256.uv");
		sheet =
		    std::make_unique<NTexture>("Font_Tahoma_8_256.dds", NHashedString("Font_Tahoma_8_256"), nullptr);
		ASSERT_NE(sheet->handle, nullptr);
		glActiveTexture(GL_TEXTURE0);
		glBindTexture(GL_TEXTURE_2D, static_cast<NGLObjectTexture*>(sheet->handle)->glName);
		// Nearest filtering keeps neighbouring texels from blending into the strokes, and this
		// minifying filter reads the base level alone, so no mipmaps are needed.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
	}

	void TearDown() override
	{
		// The texture is unbound and both objects are released before the base class takes down
		// the device.
		glBindTexture(GL_TEXTURE_2D, 0);
		font.reset();
		sheet.reset();
		FontFixture::TearDown();
	}

	// Red of every pixel, top row first.
	static std::vector<uint8_t> Screen()
	{
		std::vector<uint8_t> rgba(WIDTH * HEIGHT * 4);
		glFinish();
		glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
		std::vector<uint8_t> red(WIDTH * HEIGHT);
		// GL returns the bottom row first, so row y is taken from HEIGHT - 1 - y: on 64 rows, row
		// 0 comes from row 63.
		for (int y = 0; y < HEIGHT; ++y)
			for (int x = 0; x < WIDTH; ++x)
				red[y * WIDTH + x] = rgba[((HEIGHT - 1 - y) * WIDTH + x) * 4];
		return red;
	}

	std::unique_ptr<NFont> font;
	std::unique_ptr<NTexture> sheet;
};
} // namespace

TEST_F(FontDrawing, TextIsDrawnInsideTheBoxItMeasures)
{
	const char* text = "Hi";
	const float x = 20;
	const float y = 24;
	float width = 0;
	float height = 0;
	font->MeasureText(text, 2, width, height, 1, 1, 0, 0);
	// Guards against an empty box, in which the pixel counts below would mean little.
	ASSERT_GT(width, 4);
	EXPECT_FLOAT_EQ(height, (float)font->lineHeight);
	font->DrawText(text, 2, x, y, 1, 1, NColor8(255, 255, 255, 255), NColor8(255, 255, 255, 255), false, 0,
	               0);
	font->RenderWith(renderer, nullptr);
	const std::vector<uint8_t> red = Screen();
	int inside = 0;
	int outside = 0;
	for (int py = 0; py < HEIGHT; ++py)
		for (int px = 0; px < WIDTH; ++px)
		{
			const bool inBox = px >= x && px < x + width && py >= y && py < y + height;
			if (red[py * WIDTH + px] > 128)
				++(inBox ? inside : outside);
		}
	EXPECT_GT(inside, 10) << "the letters' strokes";
	EXPECT_EQ(outside, 0);
}

TEST_F(FontDrawing, AShadowIsDrawnBehindTheTextAtItsOffset)
{
	// Mid grey lies between the two thresholds, under 60 and over 200, so background pixels count
	// as neither shadow nor letter.
	glClearColor(0.5f, 0.5f, 0.5f, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	const NColor8 white(255, 255, 255, 255);
	font->DrawShadowedText("I", 1, 20, 20, 2, 2, white, white, false, 0, 0, 6, 0);
	font->RenderWith(renderer, nullptr);
	const std::vector<uint8_t> red = Screen();
	int bright = 0;
	int dark = 0;
	for (int py = 0; py < HEIGHT; ++py)
		for (int px = 0; px + 6 < WIDTH; ++px)
		{
			if (red[py * WIDTH + px] < 60)
				++dark;
			if (red[py * WIDTH + px] <= 200)
				continue;
			++bright;
			EXPECT_LT(red[py * WIDTH + px + 6], 60) << "no shadow at " << px + 6 << ", " << py;
		}
	EXPECT_GT(bright, 10);
	// Each bright pixel needs its own dark one six columns to the right, so the shadow cannot
	// cover fewer pixels than the letter.
	EXPECT_GE(dark, bright);
}
