#include <gtest/gtest.h>

#include "HalcyraGameFixture.h"
#include "NDefaultSplashCinematic.h"
#include "NSubroutineMgr.h"

// Until the title screen exists the game opens the developer console once the intro splash is
// over, so that a newcomer is not left before a blank screen.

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

TEST_F(HalcyraSplashGL, TheConsoleOpensOnceWhenTheSplashHasEnded)
{
	StartGame();
	UseSteadyFrames();
	ASSERT_TRUE(SplashRunning());
	int frames = 0;
	while (SplashRunning() && frames < 200)
	{
		EXPECT_FALSE(halcyra->console.isOpen) << "frame " << frames;
		halcyra->RunFrame();
		++frames;
	}
	EXPECT_FALSE(SplashRunning());
	EXPECT_TRUE(halcyra->console.isOpen) << "in the frame the splash ended";
	halcyra->console.Toggle();
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_FALSE(halcyra->console.isOpen) << "once only";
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
