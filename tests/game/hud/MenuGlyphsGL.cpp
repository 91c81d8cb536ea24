#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "MenuWindowFixture.h"
#include "NFont.h"
#include "NGameMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NString.h"

// Glyphs in a menu's text go where the text goes: a menu sliding out, its clock held mid-slide, shows
// each glyph's body moved by the slide, as far as its letters moved.

namespace
{
// Fades, but keeps its colours, so that the glyphs' bodies show as painted while it slides.
class OpaqueMenu : public NGameMenu
{
public:
	void OverrideMenuOpacity(float& opacity) const override { opacity = 1.0f; }
};

std::string Markup(const std::string& set, const std::string& glyph)
{
	return "<img>" + set + ":" + glyph + "<img>";
}

// The reference's bytes, zero bytes of its ids included.
std::string Ref(const std::string& set, const std::string& glyph)
{
	const NString resolved = NString::ResolveMarkup(NString(Markup(set, glyph).c_str()));
	return std::string(resolved.GetText(), (size_t)resolved.byteLength);
}

float Width(NFont* font, const std::string& text, float scale)
{
	float width = 0, height = 0;
	font->MeasureText(text.c_str(), (int)text.size(), width, height, scale, scale, 0, 0);
	return width;
}

// Within the sheet's filtering of the painted colour.
bool Near(NColor8 seen, NColor8 painted)
{
	return std::abs(seen.r - painted.r) <= 4 && std::abs(seen.g - painted.g) <= 4 && std::abs(seen.b - painted.b) <= 4;
}

bool Bright(NColor8 c)
{
	return c.r > 200 && c.g > 200 && c.b > 200;
}

class MenuGlyphsGL : public MenuWindowFixture
{
protected:
	// One frame drawn at the engine time of the last one.
	void HeldFrame()
	{
		game->engineTime -= game->fixedEngineDelta;
		Frame();
	}

	// The first column of the row that shows the text's white letters.
	static int FirstBright(const Picture& picture, int row, int from, int to)
	{
		for (int x = from; x < to; ++x)
			if (Bright(picture.At(x, row)))
				return x;
		return -1;
	}
};
} // namespace

TEST_F(MenuGlyphsGL, AMenuSlidingOutCarriesItsGlyphsWithIt)
{
	StartMenus(1024, 768);
	NFont* font = game->GetDefaultMenuFont();
	ASSERT_NE(font, nullptr);
	ASSERT_GT(font->lineHeight, 0);
	// A controller button of each sheet and a slider's middle piece, as the painter paints their bodies,
	// and where in the glyph the body lies, in line heights.
	const struct
	{
		const char* set;
		const char* glyph;
		NColor8 body;
		float sampleX;
		float sampleY;
	} glyphs[] = {{"xbox", "a", NColor8(0x3C, 0xA0, 0x40, 255), 4.5f / 16, 8.5f / 16},
	              {"gen", "dp_left", NColor8(0x6E, 0x82, 0x6E, 255), 4.5f / 16, 8.5f / 16},
	              {"ui", "s_m", NColor8(0x50, 0x50, 0x50, 255), 0.5f, 0.45f}};
	const std::string lead = "HI ";
	std::string markup = lead;
	for (const auto& g : glyphs)
		markup += Markup(g.set, g.glyph);

	const struct
	{
		MenuNavigation navigation;
		int direction;
	} closes[] = {{MenuNavigation_Forward, -1}, {MenuNavigation_Back, 1}};
	for (const auto& close : closes)
	{
		SCOPED_TRACE(close.direction);
		OpaqueMenu* menu = new OpaqueMenu();
		NMenuButton* button = new NMenuButton();
		button->SetFont(font);
		button->SetText(NString::ResolveMarkup(NString(markup.c_str())));
		button->SetScale(1.0f);
		button->SetLocation(Pin_Center, 512, 384);
		menu->AddButton(button);
		Show(menu);
		menu->Select(0);
		Frame();
		const Picture still = Shown();
		const float scale = button->scale;
		const float side = (float)font->lineHeight * scale;
		const float top = button->top;
		const int letterRow = (int)(top + side * 0.5f);
		const int letters = FirstBright(still, letterRow, (int)button->left - 4, (int)(button->left + side));
		ASSERT_GE(letters, 0) << "the H shows";

		menus->CloseMenu(close.navigation);
		// Half-way through the 0.25 s fade: hidden by half, moved by its fourth power of the
		// 2-unit-wide screen.
		Frames(3);
		HeldFrame();
		ASSERT_EQ(menus->state, MenuState_FadingOut);
		ASSERT_EQ(menus->slideOffset, 0.0625f * (float)close.direction);
		const float shift = menus->slideOffset * 512.0f;
		const Picture sliding = Shown();
		EXPECT_NEAR(FirstBright(sliding, letterRow, 0, 1024), letters + shift, 1.0f) << "the letters moved";

		float left = button->left + Width(font, lead, scale);
		for (const auto& g : glyphs)
		{
			SCOPED_TRACE(g.glyph);
			const int x = (int)(left + side * g.sampleX);
			const int y = (int)(top + side * g.sampleY);
			EXPECT_TRUE(Near(still.At(x, y), g.body)) << "at rest";
			EXPECT_EQ(sliding.At(x + (int)shift, y), still.At(x, y)) << "carried by the slide";
			EXPECT_FALSE(Near(sliding.At(x, y), g.body)) << "not left behind";
			left += Width(font, Ref(g.set, g.glyph), scale);
		}
		Settle();
		ASSERT_TRUE(menus->Empty());
	}
}
