#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MenuWindowFixture.h"
#include "NFont.h"
#include "NGameMenu.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"

// A menu of two buttons, a label and the panel around them as the window shows it: the selected
// button's highlight brighter than the other's, the texts inside their boxes, the panel's frame
// band 32 units deep, all of it gone once the menu has faded out; at window sizes that fit the
// menu area exactly, pillarboxed and smaller.

namespace
{
struct WindowSize
{
	int width;
	int height;
};

// The panel's colours as painted: its frame band and its middle.
const NColor8 FRAME(0x5A, 0x69, 0x96, 0xE6);
const NColor8 MIDDLE(0x14, 0x1A, 0x30, 0xC8);

int Brightness(NColor8 c)
{
	return std::max({(int)c.r, (int)c.g, (int)c.b});
}

// The painted colour over what lay beneath, as the blend makes it.
bool Over(NColor8 seen, NColor8 painted, NColor8 beneath)
{
	const auto channel = [&](int p, int b) { return (p * painted.a + b * (255 - painted.a)) / 255; };
	return std::abs(seen.r - channel(painted.r, beneath.r)) <= 6 && std::abs(seen.g - channel(painted.g, beneath.g)) <= 6 &&
	       std::abs(seen.b - channel(painted.b, beneath.b)) <= 6;
}

class MenuPictureGL : public MenuWindowFixture, public testing::WithParamInterface<WindowSize>
{
protected:
	void SetUp() override
	{
		StartMenus(GetParam().width, GetParam().height);
		NFont* font = game->GetDefaultMenuFont();
		ASSERT_NE(font, nullptr);
		menu = new NGameMenu();
		label = Widget(new NMenuLabel(), "Choose", 200, 0.75f, font);
		play = Widget(new NMenuButton(), "Play", 420, 1.0f, font);
		// Apart enough that the two highlight quads do not overlap.
		quit = Widget(new NMenuButton(), "Quit", 520, 1.0f, font);
		panel = menu->AddEncompassingUnderlay(NVec2(80, 64));
	}

	NMenuButton* Widget(NMenuButton* widget, const char* text, float y, float scale, NFont* font)
	{
		widget->SetText(NString(text));
		widget->SetLocation(Pin_Center, 512, y);
		widget->SetFont(font);
		widget->SetScale(scale);
		menu->AddButton(widget);
		return widget;
	}
	NColor8 At(const Picture& picture, NVec2 menuPoint) const
	{
		const NVec2 pixel = WindowPixel(menuPoint);
		return picture.At((int)pixel.x, (int)pixel.y);
	}
	// Inside the highlight quad, left of the text.
	int Highlight(const Picture& picture, const NMenuButton* button) const
	{
		return Brightness(At(picture, NVec2(button->left - button->width * 0.125f, button->top + button->height * 0.5f)));
	}
	bool InBox(const NMenuButton* button, NVec2 pixel) const
	{
		const NVec2 from = WindowPixel(NVec2(button->left, button->top));
		const NVec2 to = WindowPixel(NVec2(button->left + button->width, button->top + button->height));
		return pixel.x >= from.x - 1 && pixel.x <= to.x + 1 && pixel.y >= from.y - 1 && pixel.y <= to.y + 1;
	}

	NGameMenu* menu = nullptr;
	NMenuButton* label = nullptr;
	NMenuButton* play = nullptr;
	NMenuButton* quit = nullptr;
	NMenuUnderlay* panel = nullptr;
};
} // namespace

TEST_P(MenuPictureGL, TheHighlightFollowsTheSelectionOverAPanelAroundTheTexts)
{
	const Picture empty = Shown();
	// What the panel blends over: the empty picture under the menus' darkening, as a menu of no
	// widgets shows it.
	Show(new NGameMenu());
	const Picture before = Shown();
	menus->CloseAll(MenuNavigation_Back);
	Settle();
	Show(menu);
	menu->Select(1);
	Frame();
	Picture picture = Shown();
	EXPECT_GT(Highlight(picture, play), Highlight(picture, quit) + 20) << "the selected one is brighter";

	// Text in the widgets' boxes, and nowhere else inside the panel.
	int inside[3] = {};
	int outside = 0;
	const NVec2 from = WindowPixel(NVec2(panel->left + 8, panel->top + 8));
	const NVec2 to = WindowPixel(NVec2(panel->left + panel->width - 8, panel->top + panel->height - 8));
	for (int y = (int)from.y; y < (int)to.y; ++y)
		for (int x = (int)from.x; x < (int)to.x; ++x)
		{
			if (std::min({picture.At(x, y).r, picture.At(x, y).g, picture.At(x, y).b}) <= 110)
				continue;
			const NVec2 pixel((float)x, (float)y);
			const NMenuButton* widgets[3] = {label, play, quit};
			int found = -1;
			for (int i = 0; i < 3 && found < 0; ++i)
				found = InBox(widgets[i], pixel) ? i : -1;
			++(found < 0 ? outside : inside[found]);
		}
	EXPECT_GT(inside[0], 20) << "the label";
	EXPECT_GT(inside[1], 20) << "Play";
	EXPECT_GT(inside[2], 20) << "Quit";
	EXPECT_EQ(outside, 0);

	// The frame band and the middle, over what the panel covers.
	const float middleY = panel->top + panel->height * 0.5f;
	const struct
	{
		const char* what;
		NVec2 at;
		NColor8 painted;
	} texels[] = {
	    {"the top band", NVec2(512, panel->top + 16), FRAME},
	    {"below the top band", NVec2(512, panel->top + 44), MIDDLE},
	    {"the bottom band", NVec2(512, panel->top + panel->height - 16), FRAME},
	    {"above the bottom band", NVec2(512, panel->top + panel->height - 44), MIDDLE},
	    {"the left band", NVec2(panel->left + 16, middleY), FRAME},
	    {"the corner", NVec2(panel->left + 16, panel->top + 16), FRAME},
	    {"the middle", NVec2(panel->left + 44, middleY), MIDDLE},
	};
	for (const auto& texel : texels)
	{
		const NColor8 seen = At(picture, texel.at);
		EXPECT_TRUE(Over(seen, texel.painted, At(before, texel.at)))
		    << texel.what << ": " << (int)seen.r << ", " << (int)seen.g << ", " << (int)seen.b;
	}

	Tap(XK_Down);
	picture = Shown();
	EXPECT_GT(Highlight(picture, quit), Highlight(picture, play) + 20) << "Down";
	PointAt(NVec2(512, 420));
	picture = Shown();
	EXPECT_GT(Highlight(picture, play), Highlight(picture, quit) + 20) << "the pointer";

	menus->CloseMenu(MenuNavigation_Back);
	Settle();
	picture = Shown();
	int changed = 0;
	for (size_t i = 0; i < picture.pixels.size(); ++i)
		changed += picture.pixels[i] == empty.pixels[i] ? 0 : 1;
	EXPECT_EQ(changed, 0) << "nothing of the menu is left";
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuPictureGL,
                         testing::Values(WindowSize{1024, 768}, WindowSize{1920, 1080}, WindowSize{800, 600}),
                         [](const testing::TestParamInfo<WindowSize>& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
