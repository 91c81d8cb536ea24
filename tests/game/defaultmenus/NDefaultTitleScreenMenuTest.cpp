/*
 * Checks the title menu and its logo material mostly by calling them directly, with no menu opened
 * and no frame drawn. Draw, Opened and Closing messages go to Handle, and the fade they produce is
 * read from the game's preHUDFade, which successive titles share. The logo's matrix and colour
 * come from static functions, so they are compared with worked values without a renderer.
 * NCore::Instance must point at the game before a title is built, since its mode decides the
 * buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NDefaultTitleScreenMaterial.h"
#include "NDefaultTitleScreenMenu.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

// The title screen's arithmetic and its answers to the manager, with an application that is not
// started: the scene's fade-in, the logo's placement and colour, which button it offers, when it
// slides.

namespace
{
class TitleScreen : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }
	void TearDown() override
	{
		delete NMenuMgr::Instance;
		delete NLocMgr::Instance;
		NCore::Instance = nullptr;
	}

	NBaseGame game;
};

// Gives each button as its name and its row, the row cut to a whole number, so that one comparison
// covers order, names and positions.
std::vector<std::string> Names(const NGameMenu& menu)
{
	std::vector<std::string> names;
	for (const NMenuButton* button : menu.buttons)
		names.push_back(button->name.getString() + std::string(" ") + std::to_string((int)button->y));
	return names;
}
} // namespace

TEST_F(TitleScreen, TheSceneFadesInOverOneAndAHalfSecondsAlongASmootherStep)
{
	const struct
	{
		float remaining;
		float level;
	} cases[] = {{1.5f, 0.0f}, {1.0f, 0.2099f}, {0.75f, 0.5f}, {0.5f, 0.7901f}, {0.0f, 1.0f}, {-0.25f, 1.0f}};
	for (const auto& c : cases)
		EXPECT_NEAR(NDefaultTitleScreenMenu::SceneFadeLevel(c.remaining), c.level, 0.0001f) << c.remaining;
}

TEST_F(TitleScreen, EachDrawRunsTheFadeOnByTheFramesTimeOnceForEveryTitle)
{
	game.engineDelta = 0.5f;
	NDefaultTitleScreenMenu title(false);
	EXPECT_TRUE(title.cancelHandled);
	// 1, 0.5, 0, then -0.5 seconds left.
	const float levels[] = {0.2099f, 0.7901f, 1.0f, 1.0f};
	for (float level : levels)
	{
		// The frame's time is taken off before the level is worked out, so the first draw already
		// shows 1 second left, not 1.5.
		title.Handle(EMenuMessage{EMenuMessage::Draw}, nullptr);
		EXPECT_NEAR(game.preHUDFade, level, 0.0001f);
	}
	EXPECT_LT(title.FadeInTimer, 0.0f);
	title.Handle(EMenuMessage{EMenuMessage::Opened}, nullptr);
	title.Handle(EMenuMessage{EMenuMessage::Draw}, nullptr);
	EXPECT_EQ(game.preHUDFade, 1.0f) << "an opening does not start it again";

	NDefaultTitleScreenMenu another(false);
	another.Handle(EMenuMessage{EMenuMessage::Draw}, nullptr);
	EXPECT_NEAR(game.preHUDFade, 0.2099f, 0.0001f) << "a new title fades again";
	another.Handle(EMenuMessage{EMenuMessage::Closing}, nullptr);
	EXPECT_EQ(game.preHUDFade, 1.0f) << "closed before the fade was over: no draw would finish it";
	// Had Closing only raised the level, this draw would find half a second left and lower it to
	// 0.7901. It stays at 1 because closing ends the timer as well.
	another.Handle(EMenuMessage{EMenuMessage::Draw}, nullptr);
	EXPECT_EQ(game.preHUDFade, 1.0f);
}

TEST_F(TitleScreen, DemoModeOffersNewGameAlone)
{
	EXPECT_EQ(Names(NDefaultTitleScreenMenu(false)),
	          (std::vector<std::string>{"NewGame 520", "Options 576", "Exit 632"}));
	// Must be set before the title is built; the titles made earlier keep their three buttons.
	game.DemoMode = true;
	NDefaultTitleScreenMenu demo(true);
	EXPECT_EQ(Names(demo), std::vector<std::string>{"NewGame 520"});
	EXPECT_EQ(demo.underlays.count, 1u);
	EXPECT_EQ(demo.LogoMesh, nullptr) << "no renderer, no logo";
}

TEST_F(TitleScreen, ItStaysInPlaceOnlyWhileOpenedAfreshAndFadingInForward)
{
	NDefaultTitleScreenMenu title(false);
	EXPECT_TRUE(title.IsTitleScreenMenu());
	EXPECT_TRUE(title.CanFadeBackgroundOut());
	const struct
	{
		MenuNavigation navigation;
		MenuState state;
		bool continuity;
		bool inPlace;
	} cases[] = {
	    {MenuNavigation_Forward, MenuState_FadingIn, false, true},
	    {MenuNavigation_Forward, MenuState_FadingIn, true, false},
	    {MenuNavigation_Back, MenuState_FadingIn, false, false},
	    {MenuNavigation_Forward, MenuState_FadingOut, false, false},
	    {MenuNavigation_Forward, MenuState_Idle, false, false},
	};
	for (const auto& c : cases)
	{
		// Both fields change together here. The scroll answer also depends on direction and state,
		// while the background's fade-in depends on continuity alone.
		title.continuityScroll = title.continuityBackground = c.continuity;
		EXPECT_EQ(title.FilterScroll(c.navigation, c.state), c.inPlace)
		    << c.navigation << " " << c.state << " " << c.continuity;
		EXPECT_EQ(title.CanFadeBackgroundIn(), !c.continuity);
	}
}

TEST_F(TitleScreen, TheLogoKeepsItsAspectInTheMenuAreaAndNeverTakesMoreThanNineTenthsOfTheHeight)
{
	const struct
	{
		const char* what;
		float screenAspect, logoAspect, slide;
		float sx, sy, tx, ty;
	} cases[] = {
	    {"16:9, a logo of 2:1", 16.0f / 9.0f, 2, 0, 0.50625f, 0.45f, 0, 0.35f},
	    {"16:9, sliding", 16.0f / 9.0f, 2, 0.2f, 0.50625f, 0.45f, 0.15f, 0.35f},
	    {"narrower than 4:3", 1.25f, 2, 0, 0.675f, 0.421875f, 0, 0.328125f},
	    {"a square logo", 16.0f / 9.0f, 1, 0, 0.28125f, 0.5f, 0, 0.35f},
	    {"no logo", 16.0f / 9.0f, 0, 0, 0, 0.5f, 0, 0.35f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const NMat4 m = NDefaultTitleScreenMaterial::LogoMatrix(c.screenAspect, c.logoAspect, 0.5f, c.slide, 0.35f);
		EXPECT_NEAR(m.m[0], c.sx, 1e-6f);
		EXPECT_NEAR(m.m[5], c.sy, 1e-6f);
		EXPECT_EQ(m.m[10], 0.5f);
		EXPECT_NEAR(m.m[12], c.tx, 1e-6f);
		EXPECT_NEAR(m.m[13], c.ty, 1e-6f);
		if (c.logoAspect > 0)
		{
			EXPECT_NEAR(m.m[0] * c.screenAspect / m.m[5], c.logoAspect, 1e-5f) << "its aspect on the screen";
		}
	}
}

TEST_F(TitleScreen, TheLogoTurnsOpaqueBeforeItTurnsFullyBright)
{
	const struct
	{
		float alpha;
		float brightness;
		float opacity;
	} cases[] = {{1.0f, 1.0f, 1.0f}, {0.618034f, 0.382f, 1.0f}, {0.5f, 0.191f, 0.809f}, {0.3f, 0.0f, 0.485f}};
	for (const auto& c : cases)
	{
		const NVec4 color = NDefaultTitleScreenMaterial::LogoColor(c.alpha);
		EXPECT_NEAR(color.x, c.brightness, 0.001f) << c.alpha;
		EXPECT_EQ(color.y, color.x);
		EXPECT_EQ(color.z, color.x);
		EXPECT_NEAR(color.w, c.opacity, 0.001f) << c.alpha;
	}
}
