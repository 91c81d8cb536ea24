/*
 * Drives the pause menu with real key, pad and click input and checks its effect on the game below
 * it. Most tests open it over a running game, let the menus settle after each step, and then read
 * the menu stack, the pause state, the player's position or the world. The darkening is measured
 * from a white strip in the rendered frame. The demo test starts its own game with other settings
 * and runs its frames by hand.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CreditsMenu.h"
#include "GameMenuGL.h"
#include "HalcPauseMenu.h"
#include "HalcyraTitleScreenMenu.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultOptionsMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NWindowSub.h"
#include "RandomizerComponent.h"
#include "SelectedController.h"

// The game's pause menu over the game in play, as a player works it: keys, a pad and clicks into
// the game's window, the player read back standing still beneath it, the game frame darkened.

namespace
{
class PauseMenuGL : public GameMenuGL
{
protected:
	// A white strip down the window's left edge, drawn with the game's HUD, beside the menus' panels.
	void AddStrip() { AddQuad(halcyra->GetHUDGroupName(), -1.0f, 1.0f, -0.8f, -1.0f, NColor8(255, 255, 255, 255)); }
	// The strip's brightness halfway down.
	int Strip()
	{
		// The strip spans -1 to -0.8 of a range from -1 to 1, the left tenth of the picture, so
		// width / 20 is its middle: in a picture 1000 pixels wide it covers 0 to 100 and the
		// sample is at 50.
		const Picture picture = DrawFrame();
		return picture.At(picture.width / 20, picture.height / 2).r;
	}
};
} // namespace

TEST_F(PauseMenuGL, EscapePausesThePlayerUnderADarkenedFrameAndEscapeAgainResumes)
{
	// Right stays held until the end of the test. Standing still therefore comes from the pause
	// and not from a released key, and the walk after resuming needs no new press.
	keys.PressKey(XK_Right);
	Steps(10);
	const float walking = Position().x;
	EXPECT_GT(walking, 128.0f) << "walking right";
	AddStrip();
	const int playing = Strip();
	EXPECT_GT(playing, 240);
	Tap(XK_Escape);
	ASSERT_NE(Top<HalcPauseMenu>(), nullptr) << "one press opens the pause menu";
	Settle();
	EXPECT_NE(Top<HalcPauseMenu>(), nullptr) << "and nothing else";
	EXPECT_TRUE(halcyra->GamePaused());
	const float paused = Position().x;
	Steps(20);
	EXPECT_EQ(Position().x, paused) << "the player stands still with Right held";
	// The margin of 60 keeps small differences in brightness from passing as darkening: with 255
	// in play, the strip must fall below 195.
	EXPECT_LT(Strip(), playing - 60) << "the game's picture darkened by the backdrop";
	Tap(XK_Escape);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "the next press resumes";
	EXPECT_FALSE(halcyra->GamePaused());
	Steps(10);
	EXPECT_GT(Position().x, paused) << "walking again";
	keys.ReleaseKey(XK_Right);
}

TEST_F(PauseMenuGL, APadsStartPausesAndBResumes)
{
	SelectedController pad("Pause Pad");
	TapPad(pad, SDL_CONTROLLER_BUTTON_START);
	Settle();
	ASSERT_NE(Top<HalcPauseMenu>(), nullptr);
	TapPad(pad, SDL_CONTROLLER_BUTTON_B);
	Settle();
	EXPECT_TRUE(menus->Empty());
}

TEST_F(PauseMenuGL, TheGameStaysPausedUnderEverySubPageUntilTheLastHasFadedOut)
{
	Tap(XK_Escape);
	Settle();
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	NDefaultOptionsMenu* options = Top<NDefaultOptionsMenu>();
	ASSERT_NE(options, nullptr) << "Down and Enter: Options";
	const NMenuButton* credits = options->buttons[7];
	// The button is picked by position, so its name is checked before the click; a changed order
	// of the options stops the test here.
	ASSERT_EQ(credits->name, NHashedString("Credits"));
	ClickOn(credits);
	Settle();
	ASSERT_NE(Top<CreditsMenu>(), nullptr) << "a click on Credits";
	// Three pages are open: Credits, Options and the pause menu. Each pass checks the pause before
	// its Escape closes one of them, so the last check is made with only the pause menu left. The
	// zero pauseCount afterwards shows that no page left a pause behind.
	for (int page = 0; page < 3; ++page)
	{
		EXPECT_TRUE(halcyra->GamePaused()) << page;
		Tap(XK_Escape);
		Settle();
	}
	EXPECT_TRUE(menus->Empty());
	EXPECT_FALSE(halcyra->GamePaused());
	EXPECT_EQ(halcyra->pauseCount, 0);
}

TEST_F(PauseMenuGL, TitleAsksAndYesResetsTheGameBackToTheGamesTitleWithTheWorldCleared)
{
	Tap(XK_Escape);
	Settle();
	Tap(XK_Down);
	Tap(XK_Down);
	Tap(XK_Return);
	Settle();
	ASSERT_NE(Top<NDefaultConfirmationMenu>(), nullptr) << "Title asks";
	// Enter without moving takes No, the answer selected at first. The pause menu comes back with
	// Title still selected, so the next round needs only Enter to ask again, then Left to reach
	// Yes.
	Tap(XK_Return);
	Settle();
	EXPECT_NE(Top<HalcPauseMenu>(), nullptr) << "No: the pause menu again";
	EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "Rooms") << "not reset";

	Tap(XK_Return);
	Settle();
	Tap(XK_Left);
	Tap(XK_Return);
	Settle();
	EXPECT_NE(Top<HalcyraTitleScreenMenu>(), nullptr) << "the game's title";
	EXPECT_EQ(menus->menuStack.count, 1u) << "the only menu";
	EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "") << "the world cleared";
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u);
}

// The campaign "Walks" has no overworld to restart at.
TEST_F(PauseMenuGL, ARandomizedRunWithoutTheOverworldMapLogsDebugResetAndMovesNothing)
{
	RandomizerComponent* randomizer = player->GetComponent<RandomizerComponent>();
	ASSERT_NE(randomizer, nullptr);
	// With the randomizer on, two presses of Down reach DebugReset, where the test above reaches
	// Title. The name is checked before Enter so that the wrong entry is not run.
	randomizer->Enabled = true;
	randomizer->SeedText = "bcd fgh";
	Tap(XK_Escape);
	Settle();
	ASSERT_NE(Top<HalcPauseMenu>(), nullptr);
	const NVec3 before = Position();
	const unsigned int entities = halcyra->dynamicEntities.count;
	// Logging is turned on before the entry is chosen, as the message is looked for among the
	// lines logged by then; std::find needs a whole line to match, not a part of one.
	halcyra->SetDoLogging(true);
	Tap(XK_Down);
	Tap(XK_Down);
	ASSERT_EQ(Top<HalcPauseMenu>()->ButtonAt(Top<HalcPauseMenu>()->selectedIndex)->name, NHashedString("DebugReset"));
	Tap(XK_Return);
	Settle();
	const std::vector<std::string> lines = LogLines("Quintarra");
	EXPECT_NE(std::find(lines.begin(), lines.end(),
	                    "The campaign has no map \"Overworld Map\" to restart at; the player stays where it is"),
	          lines.end());
	EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "Rooms") << "the world left as it was";
	EXPECT_EQ(halcyra->world.currentRoomX, 0);
	EXPECT_EQ(Position().x, before.x);
	EXPECT_EQ(Position().y, before.y);
	EXPECT_EQ(halcyra->dynamicEntities.count, entities) << "no room built again";
	EXPECT_TRUE(menus->Empty()) << "the menu closes all the same";
}

// The pause menu of a demo: no Options.
class DemoPauseGL : public HalcyraGameFixture
{
};

TEST_F(DemoPauseGL, InDemoModeThePauseMenuOffersResumeAndTitle)
{
	StartGame("DemoMode: true\r\n");
	EndSplash();
	UseSteadyFrames();
	halcyra->UnlockCursor();
	XInputWindow keys;
	ASSERT_TRUE(keys.Open(halcyra->window->window));
	// The key is held for one frame and released for the next, so the game can see both changes.
	// The window must exist first, as keys are sent to it.
	keys.PressKey(XK_Escape);
	halcyra->RunFrame();
	keys.ReleaseKey(XK_Escape);
	halcyra->RunFrame();
	const HalcPauseMenu* pause = dynamic_cast<HalcPauseMenu*>(NMenuMgr::GetInstance()->TopMenu());
	ASSERT_NE(pause, nullptr);
	ASSERT_EQ(pause->buttons.count, 2u);
	EXPECT_EQ(pause->buttons[0]->name, NHashedString("Resume"));
	EXPECT_EQ(pause->buttons[1]->name, NHashedString("Title"));
	EXPECT_EQ(pause->buttons[1]->y, 384.0f);
}
