#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstring>
#include <string>
#include <vector>

#include "DemoIdleMenu.h"
#include "HalcyraGameFixture.h"
#include "NColor8.h"
#include "NDefaultFont.h"
#include "NMenuMgr.h"
#include "XInputWindow.h"

// Demo mode's additions to the frame: the hashtag in the top right corner and the Left Ctrl + R
// keys that force the countdown back to the title screen.

namespace
{
// The engine's HUD font standing in for the game's hashtag font, which comes with the game's own
// fonts: the same sheet, drawn by the engine's HUD pass.
class HashtagGL : public HalcyraGameFixture
{
protected:
	void StartWithFont()
	{
		StartGame("DemoMode: true");
		font = halcyra->GetDefaultFont();
		ASSERT_NE(font, nullptr);
		own = halcyra->hashtagFont;
		halcyra->hashtagFont = font;
		font->MeasureText(HalcyraGame::HASHTAG, (int)strlen(HalcyraGame::HASHTAG), width, height, 0.5f, 0.5f, 0,
		                  0);
		ASSERT_GT(width, 0.0f);
	}

	void TearDown() override
	{
		if (halcyra)
			halcyra->hashtagFont = own;
		HalcyraGameFixture::TearDown();
	}

	NFont* font = nullptr;
	// The game's own, put back for its shut-down.
	NFont* own = nullptr;
	float width = 0.0f;
	float height = 0.0f;
};
} // namespace

TEST_F(HashtagGL, TheHashtagIsQueuedAtTheTopRightOfAnyScreenOnlyInDemoMode)
{
	StartWithFont();
	const struct
	{
		const char* what;
		bool demo;
		int screenWidth;
	} cases[] = {
	    {"320 wide", true, 320},
	    {"demo mode off", false, 320},
	    {"1000 wide", true, 1000},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		halcyra->DemoMode = c.demo;
		halcyra->SetResolution(c.screenWidth, 240);
		ASSERT_EQ(halcyra->logicalWidth, c.screenWidth);
		// What the engine tick leaves at the start of each frame: nothing queued.
		font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
		halcyra->update_engine();
		if (!c.demo)
		{
			EXPECT_EQ(font->queuedStrings.count, 0u);
			continue;
		}
		ASSERT_EQ(font->queuedStrings.count, 1u);
		const NFont::QueuedString& queued = font->queuedStrings[0];
		EXPECT_EQ(std::string(queued.text, queued.length), "#Quintarra");
		EXPECT_EQ(queued.x, (float)c.screenWidth - width - 6.0f);
		EXPECT_EQ(queued.y, 0.0f);
		EXPECT_EQ(queued.scaleX, 0.5f);
		EXPECT_EQ(queued.scaleY, 0.5f);
		EXPECT_EQ(queued.topColor, NColor8(255, 255, 255, 80));
		EXPECT_EQ(queued.bottomColor, NColor8(255, 255, 255, 80)) << "no gradient";
		EXPECT_EQ(queued.maxWidth, 0.0f);
		EXPECT_EQ(queued.maxHeight, 0.0f);
	}
}

TEST_F(HashtagGL, TheHashtagLightsPixelsInTheTopRightCornerAndNowhereElse)
{
	StartWithFont();
	halcyra->update_engine();
	// The whole frame through the engine's passes, the window read before it is shown.
	const Picture window = DrawFrame();
	const int screenWidth = window.width;
	const int screenHeight = window.height;
	ASSERT_EQ(screenWidth, halcyra->logicalWidth);

	// The bottom-left corner shows the background.
	const int background = window.At(0, screenHeight - 1).r;
	const float left = (float)screenWidth - width - 6.0f;
	int inside = 0;
	int outside = 0;
	for (int y = 0; y < screenHeight; ++y)
		for (int x = 0; x < screenWidth; ++x)
		{
			const NColor8 pixel = window.At(x, y);
			if (pixel.r < background + 20)
				continue;
			EXPECT_LE(pixel.r, background + (255 - background) * 81 / 255) << "white at alpha 80";
			const bool inBox = x >= left && x < left + width && y < height;
			++(inBox ? inside : outside);
		}
	EXPECT_GT(inside, 20) << "the hashtag's glyphs";
	EXPECT_EQ(outside, 0);
}

using DemoKeysGL = HalcyraGameFixture;

TEST_F(DemoKeysGL, LeftCtrlWithAFreshRForcesOneCountdownOnlyInDemoMode)
{
	StartGame();
	// The game holds the pointer in its window; the keys' window needs it at its centre.
	halcyra->UnlockCursor();
	XInputWindow keys;
	ASSERT_TRUE(keys.Open());
	halcyra->RunFrame();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	auto press = [&](KeySym key)
	{
		keys.PressKey(key);
		halcyra->RunFrame();
	};
	auto release = [&](KeySym key)
	{
		keys.ReleaseKey(key);
		halcyra->RunFrame();
	};

	// The requests queued in the frame: each frame's menu update works off those of the frame before.
	const auto queued = [&]
	{
		std::vector<std::string> requests;
		for (const NMenuMgr::APIMessage& request : menus->requestQueue)
		{
			if (request.type == NMenuMgr::APIMessage::CloseAll)
				requests.push_back("close all");
			else if (request.type == NMenuMgr::APIMessage::Open)
				requests.push_back(dynamic_cast<DemoIdleMenu*>(request.menu) ? "open countdown" : "open other");
			else
				requests.push_back("close");
		}
		return requests;
	};
	using Requests = std::vector<std::string>;
	const Requests none;
	const Requests countdown{"close all", "open countdown"};

	press(XK_Control_L);
	press(XK_r);
	EXPECT_EQ(queued(), none) << "demo mode off";
	release(XK_r);
	release(XK_Control_L);

	halcyra->DemoMode = true;
	press(XK_Control_R);
	press(XK_r);
	EXPECT_EQ(queued(), none) << "right Ctrl";
	release(XK_r);
	release(XK_Control_R);

	press(XK_r);
	press(XK_Control_L);
	EXPECT_EQ(queued(), none) << "R pressed before Ctrl";
	release(XK_r);

	press(XK_r);
	EXPECT_EQ(queued(), countdown) << "left Ctrl held, R pressed: every menu closed first";
	EXPECT_EQ(menus->navigation, MenuNavigation_Forward) << "the countdown comes forward";
	halcyra->RunFrame();
	halcyra->RunFrame();
	EXPECT_EQ(queued(), none) << "R kept held";
	ASSERT_EQ(menus->menuStack.count, 1u);
	DemoIdleMenu* forced = dynamic_cast<DemoIdleMenu*>(menus->TopMenu());
	ASSERT_NE(forced, nullptr);
	EXPECT_TRUE(forced->NoResume) << "the forced form";
	release(XK_r);
	press(XK_r);
	EXPECT_EQ(queued(), countdown) << "R pressed again";
}
