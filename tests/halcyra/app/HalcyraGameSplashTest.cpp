/*
 * Steps the game through its intro splash and checks what the end of the splash sets off, and that
 * a quick start runs no splash. The splash is a subroutine looked up by name, so the tests watch
 * it from outside.
 */
#include <gtest/gtest.h>

#include "HalcyraGameFixture.h"
#include "Player.h"
#include "NDefaultSplashCinematic.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"

// Until the title screen exists the end of the intro splash starts the first listed campaign, so
// that a player is not left before a blank screen.

namespace
{
class HalcyraSplashGL : public HalcyraGameFixture
{
protected:
	bool SplashRunning() const
	{
		return NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
	}
};
} // namespace

TEST_F(HalcyraSplashGL, TheFirstListedCampaignStartsOnceWhenTheSplashHasEnded)
{
	StartGame();
	UseSteadyFrames();
	ASSERT_TRUE(SplashRunning());
	NUtilVector<NString> campaigns;
	NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
	ASSERT_GT(campaigns.count, 0u) << "the game's packs list a campaign";
	int frames = 0;
	// The limit, 12.5 seconds of steady frames, ends the loop if the splash never does; the check
	// after it then fails.
	while (SplashRunning() && frames < 200)
	{
		EXPECT_FALSE(halcyra->player->spawned) << "frame " << frames;
		halcyra->RunFrame();
		++frames;
	}
	EXPECT_FALSE(SplashRunning());
	EXPECT_EQ(halcyra->world.campaignId, NHashedString(campaigns[0].GetText())) << "in the frame the splash ended";
	EXPECT_TRUE(halcyra->player->spawned);
	EXPECT_FALSE(halcyra->console.isOpen);
	// With the id blanked, a second start of the campaign would show itself by writing the id
	// again.
	halcyra->world.campaignId = NHashedString();
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_EQ(halcyra->world.campaignId, NHashedString()) << "once only";
}

TEST_F(HalcyraSplashGL, AQuickStartOpensNoConsole)
{
	StartGame("QuickStart: true\r\n");
	UseSteadyFrames();
	EXPECT_FALSE(SplashRunning());
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_FALSE(halcyra->console.isOpen);
}
