#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMenuWindowFixture.h"
#include "NConfigFile.h"
#include "NConfigSlider.h"
#include "NDefaultTextEntryMenu.h"
#include "NFont.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "TestFiles.h"

// The widget test page the console's "uitest" opens in the game, whose "FOV" has slider data: its
// slider steps by 2 from 0.05 to 60 like any other, and what it shows is what the game's save
// writes.

namespace
{
class UITestPageGL : public GameMenuWindowFixture
{
protected:
	NDefaultTextEntryMenu* OpenWithCommand()
	{
		Tap(XK_grave);
		Type("uitest");
		Tap(XK_Return);
		Tap(XK_grave);
		Settle();
		return dynamic_cast<NDefaultTextEntryMenu*>(menus->TopMenu());
	}
	// Where the knob's centre lies at t, in menu units.
	static NVec2 KnobPoint(const NConfigSlider* slider, float t)
	{
		NVec2 knob;
		slider->GetSliderDims(knob);
		return NVec2(slider->left + knob.x * 0.5f + (slider->width - knob.x) * t, slider->y);
	}
	// The texts the value label queues in one pass of the menus.
	std::vector<std::string> ValueQueued(const NConfigSlider* slider)
	{
		NFont* font = halcyra->GetDefaultMenuFont();
		font->queuedStrings.clear();
		menus->DrawMenu();
		std::vector<std::string> texts;
		for (const NFont::QueuedString& queued : font->queuedStrings)
		{
			if (queued.x == slider->valueLabel->left)
				texts.push_back(std::string(queued.text, queued.length));
		}
		font->queuedStrings.clear();
		return texts;
	}
	std::string SavedPreferences()
	{
		const std::string path = QuintarraFolder() + "Config/Config.ini";
		EXPECT_TRUE(NBaseGame::PrefsFile.SaveConfigFile(path.c_str()));
		return ReadBytes(path);
	}
};
} // namespace

// The page opens on the stored 30 without moving it; keys step it by 2 (on a bar whose knob takes
// part of it, a little more), a press and a drag put the knob under the pointer and stop at the
// end, and the save writes what the label shows, or the value where the shown text left the range.
TEST_F(UITestPageGL, TheFovSliderStepsAndDragsLikeAnyAndTheSaveWritesIt)
{
	ASSERT_EQ(halcyra->FOV, 30.0f);
	NDefaultTextEntryMenu* page = OpenWithCommand();
	ASSERT_NE(page, nullptr);
	NConfigSlider* slider = page->TestSlider;
	EXPECT_EQ(halcyra->FOV, 30.0f) << "opening the page moves nothing";
	EXPECT_EQ(ValueQueued(slider), (std::vector<std::string>{"30"}));
	for (int i = 0; i < 6 && page->ButtonAt(page->selectedIndex) != slider; ++i)
		Tap(XK_Down);
	ASSERT_EQ(page->ButtonAt(page->selectedIndex), slider);

	Tap(XK_Right);
	EXPECT_EQ(ValueQueued(slider), (std::vector<std::string>{"32"}));
	EXPECT_EQ(halcyra->FOV, 32.0f) << "written as the knob moves";
	for (int i = 0; i < 40; ++i)
		Tap(XK_Left);
	EXPECT_EQ(slider->GetNormalizedSliderPosition(), 0.0f);
	EXPECT_EQ(ValueQueued(slider), (std::vector<std::string>{"0"})) << "0.05 at no decimals";
	EXPECT_EQ(halcyra->FOV, 0.05f) << "the shown 0 lies outside the range, so the value is written";

	// 0.05 + 59.95 x 0.75 = 45.01.
	PointAt(KnobPoint(slider, 0.75f));
	input.PressButton(1);
	Frame();
	EXPECT_NEAR(slider->GetNormalizedSliderPosition(), 0.75f, 0.01f);
	EXPECT_EQ(ValueQueued(slider), (std::vector<std::string>{"45"}));
	EXPECT_EQ(halcyra->FOV, 45.0f);
	input.MoveBy(200, 0);
	Frame();
	input.ReleaseButton(1);
	Frame();
	EXPECT_EQ(slider->GetNormalizedSliderPosition(), 1.0f) << "stops at the end";
	EXPECT_EQ(ValueQueued(slider), (std::vector<std::string>{"60"}));
	EXPECT_EQ(halcyra->FOV, 60.0f);
	EXPECT_NE(SavedPreferences().find("\r\nFOV: 60.000000\r\n"), std::string::npos);
}
