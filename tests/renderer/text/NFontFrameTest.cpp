/*
 * Runs a whole frame through the renderer and checks that text and an image embedded in it appear
 * side by side where measuring puts them. Setup ties a font and a glyph set to materials and
 * places them in two render groups of one pass. The test then measures, queues one string holding
 * both, renders the frame and sorts the window's pixels into text, image and stray. The two sheets
 * are found by name, so they must be in the texture manager before the materials are used to draw.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstring>
#include <memory>
#include <string>

#include "NFont.h"
#include "NGlyphSet.h"
#include "NGlyphSetMgr.h"
#include "NRenderPass.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "PictureFixture.h"

namespace
{
const char* SHEET = "Font_Tahoma_8_256";
const char* WHITE_SHEET = "FontFrameWhite";

// A frame as the application draws text: a pass drawing "Font Group" then "Glyph Group", the default
// font in the first with its sheet, and a glyph set of one white square image in the second.
class FontFrame : public PictureFixture
{
protected:
	void SetUp() override
	{
		PictureFixture::SetUp();
		NTexMgr::GetInstance()->loadTexture("Font_Tahoma_8_256.dds", NHashedString(SHEET), nullptr);
		MakeWhiteSheet();
		NShader* effect = Load("FontText.fxo");
		ASSERT_NE(effect, nullptr);
		PictureMaterial* text = Material(effect, "Draw");
		text->textures["Sheet"] = SHEET;
		PictureMaterial* images = Material(effect, "Draw");
		images->textures["Sheet"] = WHITE_SHEET;

		font = std::make_unique<NFont>();
		font->LoadMapping("Font_Tahoma_8_256.uv");
		font->material = text;
		// The variant name given here must match the one the set is registered under below, or the
		// marker finds no image.
		font->glyphSetVariants[NHashedString("pad")] = NHashedString("pad_hud");
		pad = std::make_unique<NGlyphSet>();
		NGlyph square;
		// The texture rectangle spans the whole sheet, and a width and height of 1 mean one line
		// height each, so the image is a solid white square.
		square.texWidth = 1;
		square.texHeight = 1;
		square.width = 1;
		square.height = 1;
		pad->AddGlyph(square, NHashedString("button"));
		pad->material = images;
		NGlyphSetMgr::GetInstance()->AddGlyphSet(pad.get(), NHashedString("pad"), NHashedString("pad_hud"));

		NRenderPass* hud = renderer->CreateRenderPass(NHashedString("HUD"));
		hud->clearColorFlag = true;
		hud->clearColorValue = NColor8(0, 0, 0, 255);
		// Groups join the pass in this order, text before images.
		for (const char* group : {"Font Group", "Glyph Group"})
		{
			renderer->CreateRenderGroup(NHashedString(group));
			renderer->AddGroupToRenderPass(NHashedString(group), NHashedString("HUD"));
		}
		renderer->AddRenderableToRenderGroup(font.get(), NHashedString("Font Group"));
		renderer->AddRenderableToRenderGroup(pad.get(), NHashedString("Glyph Group"));
	}

	void TearDown() override
	{
		font.reset();
		pad.reset();
		delete NGlyphSetMgr::Instance;
		NGlyphSetMgr::Instance = nullptr;
		NTexMgr::GetInstance()->unloadTexture(NHashedString(SHEET));
		NTexMgr::GetInstance()->unloadTexture(NHashedString(WHITE_SHEET));
		PictureFixture::TearDown();
	}

	static void MakeWhiteSheet()
	{
		NTexture* white = NTexMgr::GetInstance()->makeTexture(4, 4, NTF_RGBA, NHashedString(WHITE_SHEET),
		                                                      false, false, false);
		void* pixels = white->lock(0, false);
		ASSERT_NE(pixels, nullptr);
		// Sixteen pixels of four bytes, each set to full white and opaque.
		memset(pixels, 255, 4 * 4 * 4);
		white->unlock(0);
	}

	// Red of the window's pixel, counted from the top left.
	static int Red(int x, int y)
	{
		// Reads from the default framebuffer, which is the window, whatever was bound while the
		// frame was drawn.
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		return Pixel(x, HEIGHT - 1 - y)[0];
	}

	std::unique_ptr<NFont> font;
	std::unique_ptr<NGlyphSet> pad;
};
} // namespace

TEST_F(FontFrame, TextAndItsInlineImageAppearInTheSameFrameWhereMeasured)
{
	NHashedString set("pad");
	NHashedString glyph("button");
	// The marker is 0x7F and two 32-bit ids, low byte first, nine bytes in all. An id of
	// 0x01020304 would be written 04 03 02 01.
	std::string marker(1, '\x7F');
	for (int id : {set.id, glyph.id})
		for (int shift = 0; shift < 32; shift += 8)
			marker.push_back((char)((unsigned int)id >> shift));
	const std::string text = "Hi" + marker;
	const float x = 4;
	const float y = 10;
	float textWidth = 0;
	float height = 0;
	font->MeasureText("Hi", 2, textWidth, height, 1, 1, 0, 0);
	float width = 0;
	font->MeasureText(text.c_str(), (int)text.size(), width, height, 1, 1, 0, 0);
	const float line = (float)font->lineHeight;
	// The image adds exactly one line height to the width of "Hi", which fixes where its region
	// starts.
	ASSERT_FLOAT_EQ(width, textWidth + line);
	font->DrawText(text.c_str(), (int)text.size(), x, y, 1, 1, NColor8(255, 255, 255, 255),
	               NColor8(255, 255, 255, 255), false, 0, 0);

	renderer->RenderAll(NHashedString());

	int textPixels = 0;
	int strayPixels = 0;
	for (int py = 0; py < HEIGHT; ++py)
		for (int px = 0; px < WIDTH; ++px)
		{
			// The regions share the edge x + textWidth; the half-open comparisons put a pixel
			// there in the image only.
			const bool inText = px >= x && px < x + textWidth && py >= y && py < y + height;
			const bool inImage = px >= x + textWidth && px < x + width && py >= y && py < y + height;
			const int red = Red(px, py);
			// The solid image must fill its region completely, while text only has to leave enough
			// bright strokes.
			if (inImage)
				EXPECT_EQ(red, 255) << "image pixel " << px << ", " << py;
			else if (red > 128)
				++(inText ? textPixels : strayPixels);
		}
	EXPECT_GT(textPixels, 10);
	EXPECT_EQ(strayPixels, 0);
	// Rendering the frame must empty both queues, or this frame's text and image would show again
	// in the next.
	EXPECT_EQ(font->queuedStrings.count, 0u);
	EXPECT_EQ(pad->queuedGlyphs.count, 0u);
}
