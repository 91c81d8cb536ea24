/*
 * Drives the game's menus by key, mouse and pad and reads back selections, texts and window pixels
 * for the options tests. SetUp quick-starts into play, the opening helpers go on to the pause
 * menu, the options root and its pages, and most others act on whichever menu is on top. Steps
 * that open or close a page end with Settle, so the stack is read after the change. An assert
 * inside a helper ends that helper, not the test that called it.
 */
#include "OptionsMenuGL.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "HalcyraOptionsMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "HalcPauseMenu.h"
#include "NGameMenu.h"
#include "NFont.h"
#include "NMenuButton.h"
#include "NUtilVector.h"
#include "SelectedController.h"
#include "TestFiles.h"

void OptionsMenuGL::SetUp()
{
	GameMenuWindowFixture::SetUp();
	char keyword[] = "QuickStart", campaign[] = "KRV.vdd", map[] = "Ice World", x[] = "0", y[] = "0";
	NUtilVector<char*> words;
	for (char* word : {keyword, campaign, map, x, y})
		words.push(word);
	halcyra->runCommandLine(words, false);
	halcyra->runCommandLine(words, true);
	Settle();
	ASSERT_TRUE(menus->Empty());
	ASSERT_TRUE(halcyra->minimapActive) << "the ice room belongs to a minimap";
}

void OptionsMenuGL::OpenOptionsFromPause()
{
	Tap(XK_Escape);
	Settle();
	ASSERT_NE(Top<HalcPauseMenu>(), nullptr);
	ASSERT_TRUE(SelectByKeys("Options"));
	Tap(XK_Return);
	Settle();
	ASSERT_NE(Top<HalcyraOptionsMenu>(), nullptr);
}

void OptionsMenuGL::OpenEntry(const char* name)
{
	ASSERT_TRUE(SelectByKeys(name)) << name;
	Tap(XK_Return);
	Settle();
}

bool OptionsMenuGL::SelectByKeys(const char* name)
{
	const NHashedString wanted(name);
	// The check comes before the press, so a button already selected costs no key and a hit leaves
	// the selection on it. Sixteen checks reach buttons up to 15 presses away.
	for (int step = 0; step < 16; ++step)
	{
		const NMenuButton* selected = Selected();
		if (selected && selected->name == wanted)
			return true;
		Tap(XK_Down);
	}
	return false;
}

NMenuButton* OptionsMenuGL::Selected() const
{
	NGameMenu* top = menus->TopMenu();
	return top ? top->ButtonAt(top->selectedIndex) : nullptr;
}

std::string OptionsMenuGL::SelectedText() const
{
	const NMenuButton* selected = Selected();
	return selected ? selected->text.GetText() : "";
}

void OptionsMenuGL::ClickOn(const NMenuButton* button, float dx)
{
	PointAt(NVec2(button->left + button->width / 2.0f + dx, button->top + button->height / 2.0f));
	// A frame between press and release lets the game see the button down before it comes up.
	input.PressButton(1);
	Frame();
	input.ReleaseButton(1);
	Frame();
}

void OptionsMenuGL::TapPad(SelectedController& pad, int button)
{
	pad.Press(button, true);
	Frame();
	pad.Press(button, false);
	Frame();
}

const char* OptionsMenuGL::SpinName(SpinWay way)
{
	const char* const names[] = {"Left",
	                             "Right",
	                             "a click on the left half",
	                             "a click on the right half",
	                             "the D-pad's left",
	                             "the D-pad's right"};
	return names[way];
}

void OptionsMenuGL::Spin(NMenuButton* spinner, SpinWay way, SelectedController& pad)
{
	switch (way)
	{
	case SPIN_LEFT:
		Tap(XK_Left);
		break;
	case SPIN_RIGHT:
		Tap(XK_Right);
		break;
	case CLICK_LEFT_HALF:
		// A quarter of the width from the centre is the middle of that half: on a spinner 400
		// wide, 100 from its left edge.
		ClickOn(spinner, -spinner->width / 4.0f);
		break;
	case CLICK_RIGHT_HALF:
		ClickOn(spinner, spinner->width / 4.0f);
		break;
	case PAD_LEFT:
		TapPad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
		break;
	case PAD_RIGHT:
		TapPad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
		break;
	}
}

const char* OptionsMenuGL::LeaveName(LeaveWay way)
{
	const char* const names[] = {"Enter on Back", "Escape", "a pad's B", "a click on Back"};
	return names[way];
}

void OptionsMenuGL::Leave(LeaveWay way, SelectedController& pad)
{
	NGameMenu* page = menus->TopMenu();
	ASSERT_NE(page, nullptr);
	// The root has its Back last and named, while the game's own page has it first without a name;
	// there the loop finds nothing and button 0 stands.
	const NMenuButton* back = page->buttons[0];
	for (NMenuButton* button : page->buttons)
		if (button->name == NHashedString("Back"))
			back = button;
	switch (way)
	{
	case ENTER_ON_BACK:
		for (int step = 0; step < 16 && Selected() != back; ++step)
			Tap(XK_Up);
		// Stops before Enter could accept some other entry when Up never landed on Back.
		ASSERT_EQ(Selected(), back);
		Tap(XK_Return);
		break;
	case ESCAPE:
		Tap(XK_Escape);
		break;
	case PAD_B:
		TapPad(pad, SDL_CONTROLLER_BUTTON_B);
		break;
	case CLICK_ON_BACK:
		ClickOn(back);
		break;
	}
	Settle();
}

void OptionsMenuGL::ExpectButtons(const NGameMenu& page, std::initializer_list<ButtonRow> rows)
{
	ASSERT_GE(page.buttons.count, rows.size());
	unsigned int index = 0;
	for (const ButtonRow& row : rows)
	{
		SCOPED_TRACE(index);
		const NMenuButton* button = page.buttons[index++];
		EXPECT_EQ(button->name, row.name[0] ? NHashedString(row.name) : NHashedString());
		EXPECT_EQ(button->x, 512.0f);
		EXPECT_EQ(button->y, row.y);
		EXPECT_STREQ(button->text.GetText(), row.text);
	}
}

void OptionsMenuGL::AskReset()
{
	ASSERT_TRUE(SelectByKeys("ResetButton"));
	Tap(XK_Return);
	Settle();
	const NDefaultConfirmationMenu* question = Top<NDefaultConfirmationMenu>();
	ASSERT_NE(question, nullptr) << "Reset asks";
	EXPECT_EQ(question->selectedIndex, 2) << "Cancel preselected";
}

void OptionsMenuGL::Answer(const std::string& answer)
{
	// From Cancel at index 2, two presses of Left reach Yes and one reaches No. Any other answer
	// presses none and so accepts Cancel.
	const int lefts = answer == "Yes" ? 2 : answer == "No" ? 1 : 0;
	for (int i = 0; i < lefts; ++i)
		Tap(XK_Left);
	Tap(XK_Return);
	Settle();
}

POINT OptionsMenuGL::WindowPixel(NVec2 menuPoint) const
{
	// Units become pixels before the offset comes off, so the offset is in pixels: at 2 units per
	// pixel and an offset of 10, x 512 gives 256 - 10 = 246.
	return POINT{(int)(menuPoint.x / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX),
	             (int)(menuPoint.y / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY)};
}

int OptionsMenuGL::Brightest(const NMenuButton* widget)
{
	halcyra->GetDefaultMenuFont()->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	menus->DrawMenu();
	const Picture picture = DrawFrame();
	const POINT from = WindowPixel(NVec2(widget->left, widget->top));
	const POINT to = WindowPixel(NVec2(widget->left + widget->width, widget->top + widget->height));
	int brightest = 0;
	// Clamped to the picture, so a box partly outside is read where it overlaps and one wholly
	// outside gives 0.
	for (int y = std::max(0, (int)from.y); y <= to.y && y < picture.height; ++y)
		for (int x = std::max(0, (int)from.x); x <= to.x && x < picture.width; ++x)
		{
			const NColor8 c = picture.At(x, y);
			brightest = std::max({brightest, (int)c.r, (int)c.g, (int)c.b});
		}
	return brightest;
}

NColor8 OptionsMenuGL::WindowAt(NVec2 menuPoint)
{
	const Picture picture = DrawFrame();
	const POINT pixel = WindowPixel(menuPoint);
	return picture.At(pixel.x, pixel.y);
}

void OptionsMenuGL::AddStrip()
{
	// On a scale of -1 to 1 the strip covers the left tenth of the width. Strip reads a twentieth
	// in, its middle, and red alone will do as the quad is white.
	AddQuad(halcyra->GetHUDGroupName(), -1.0f, 1.0f, -0.8f, -1.0f, NColor8(255, 255, 255, 255));
}

int OptionsMenuGL::Strip()
{
	const Picture picture = DrawFrame();
	// Above the tuner pages' first slider and clear of every other page's panels.
	return picture.At(picture.width / 20, picture.height / 24).r;
}

std::string OptionsMenuGL::QuitAndReadConfig()
{
	halcyra->deinit();
	delete halcyra;
	// Both pointers are cleared because the game is gone; helpers that reach through halcyra must
	// not be called after this.
	game = halcyra = nullptr;
	return ReadBytes(QuintarraFolder() + "Config/Config.ini");
}

std::string OptionsMenuGL::ConfigLine(const std::string& config, const std::string& section,
                                      const std::string& key)
{
	size_t from = 0;
	if (!section.empty())
	{
		from = config.find("[" + section + "]");
		if (from == std::string::npos)
			return "";
	}
	// The newline before the key ties the match to a line's start, so a longer key with the same
	// ending is not taken.
	const size_t at = config.find("\n" + key + ": ", from);
	if (at == std::string::npos)
		return "";
	const size_t end = config.find_first_of("\r\n", at + 1);
	// Starting at + 1 skips that newline. With no line end left, end is npos and substr runs to
	// the end of the text.
	return config.substr(at + 1, end - at - 1);
}
