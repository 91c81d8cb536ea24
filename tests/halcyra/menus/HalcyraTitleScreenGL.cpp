#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "HalcyraGameFixture.h"
#include "HalcyraTitleScreenMenu.h"
#include "NDefaultSplashCinematic.h"
#include "NMenuMgr.h"
#include "NRenderableComponent.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"
#include "Player.h"
#include "XInputWindow.h"

// The game's title screen as the intro splash's end opens it: New Game starts the first listed
// campaign, so that a player is not left before a blank screen.

namespace
{
class HalcyraTitleGL : public HalcyraGameFixture
{
protected:
	bool SplashRunning() const
	{
		return NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
	}
	// The frames until nothing fades and no request waits.
	void Settle()
	{
		NMenuMgr* menus = NMenuMgr::GetInstance();
		for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
			halcyra->RunFrame();
	}
	void Tap(KeySym key)
	{
		keys.PressKey(key);
		halcyra->RunFrame();
		keys.ReleaseKey(key);
		halcyra->RunFrame();
	}

	XInputWindow keys;
};
} // namespace

TEST_F(HalcyraTitleGL, TheSplashEndsOnTheTitleWhoseNewGameStartsTheFirstListedCampaign)
{
	StartGame();
	UseSteadyFrames();
	halcyra->UnlockCursor();
	ASSERT_TRUE(keys.Open(halcyra->window->window));
	NUtilVector<NString> campaigns;
	NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
	ASSERT_GT(campaigns.count, 0u) << "the game's packs list a campaign";
	int frames = 0;
	while (SplashRunning() && frames < 200)
	{
		halcyra->RunFrame();
		++frames;
	}
	ASSERT_FALSE(SplashRunning());
	Settle();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	ASSERT_NE(dynamic_cast<HalcyraTitleScreenMenu*>(menus->TopMenu()), nullptr) << "the game's title";
	EXPECT_FALSE(halcyra->player->spawned);
	EXPECT_EQ(halcyra->world.campaignId, NHashedString()) << "no campaign before New Game";

	Tap(XK_Return);
	EXPECT_EQ(halcyra->world.campaignId, NHashedString(campaigns[0].GetText())) << "New Game";
	EXPECT_TRUE(halcyra->player->spawned);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "every menu closed";
	EXPECT_FALSE(halcyra->console.isOpen);

	// The player stands in the room drawn into "Clean Frame".
	halcyra->RunFrame();
	const Picture shown = TargetPicture(halcyra->cleanFrame);
	NRenderableInterface* sprite = halcyra->player->renderableComp->GetRenderableByName(NHashedString());
	ASSERT_NE(sprite, nullptr);
	sprite->visible = false;
	halcyra->RunFrame();
	const Picture hidden = TargetPicture(halcyra->cleanFrame);
	sprite->visible = true;
	int differing = 0;
	for (size_t i = 0; i < shown.pixels.size(); ++i)
		differing += shown.pixels[i] == hidden.pixels[i] ? 0 : 1;
	EXPECT_GT(differing, 20) << "the player's sprite";
}

TEST_F(HalcyraTitleGL, AQuickStartOpensNeitherTitleNorConsole)
{
	StartGame("QuickStart: true\r\n");
	UseSteadyFrames();
	EXPECT_FALSE(SplashRunning());
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_FALSE(halcyra->console.isOpen);
	EXPECT_TRUE(NMenuMgr::GetInstance()->Empty());
}
