/*
 * Checks HackMenuCloser on a bare subroutine manager, without a game or window. The closer runs as
 * a subroutine and ends on the first engine update that has a length, which queues a request to
 * close all menus. No frame runs here to work the queue off, so its count tells how many closers
 * have ended.
 */
#include <gtest/gtest.h>

#include "HackMenuCloser.h"
#include "NMenuMgr.h"
#include "NSubroutineMgr.h"

namespace
{
const NHashedString Closer("HACK_MENU_CLOSER");
} // namespace

class HackMenuCloserTest : public testing::Test
{
protected:
	void TearDown() override
	{
		// Deleting a null instance does nothing, so the test that makes no menu manager shares
		// this tear-down.
		delete NSubroutineMgr::Instance;
		delete NMenuMgr::Instance;
	}

	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
};

TEST_F(HackMenuCloserTest, ClosesEveryMenuAtTheEndOfItsFirstEngineFrameEvenWhileTheGameStandsStill)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	subroutines->RunSubroutine(new HackMenuCloser(), Closer, -1);
	// Game steps of a paused game have no length; the closer does not run on them anyway.
	subroutines->Update_Game(0.0f, 0.0f);
	subroutines->Update_Game(0.0f, 1.0f);
	EXPECT_TRUE(subroutines->IsSubroutineRunning(Closer));
	subroutines->Update_Engine(0.0f, 0.0f);
	EXPECT_TRUE(subroutines->IsSubroutineRunning(Closer)) << "a frame of no time";
	EXPECT_EQ(menus->requestQueue.count, 0u);
	// Set to the opposite direction first, so the Forward found afterwards must come from the
	// closer.
	menus->navigation = MenuNavigation_Back;
	subroutines->Update_Engine(0.0f, 0.0625f);
	EXPECT_FALSE(subroutines->IsSubroutineRunning(Closer));
	ASSERT_EQ(menus->requestQueue.count, 1u);
	EXPECT_EQ(menus->requestQueue[0].type, NMenuMgr::APIMessage::CloseAll);
	EXPECT_EQ(menus->navigation, MenuNavigation_Forward);
}

TEST_F(HackMenuCloserTest, WithoutAMenuManagerItMakesNone)
{
	// As at shut-down, where the menu manager goes before the subroutines are finished.
	subroutines->RunSubroutine(new HackMenuCloser(), Closer, -1);
	// Going through GetInstance while finishing would make a new manager during shut-down.
	subroutines->FinishAllSubroutines();
	EXPECT_EQ(NMenuMgr::Instance, nullptr);
}

TEST_F(HackMenuCloserTest, ALaunchFinishesTheRunningCloserFirstSoTwoNeverRunTogether)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	HackMenuCloser::Launch();
	EXPECT_EQ(menus->requestQueue.count, 0u);
	HackMenuCloser::Launch();
	ASSERT_EQ(menus->requestQueue.count, 1u) << "the first closer ended, closing the menus";
	EXPECT_EQ(subroutines->records.count, 1u) << "one closer runs";
	EXPECT_TRUE(subroutines->IsSubroutineRunning(Closer));
	subroutines->Update_Engine(0.0f, 0.0625f);
	EXPECT_EQ(menus->requestQueue.count, 2u) << "and the second one's end closes them again";
	EXPECT_FALSE(subroutines->IsSubroutineRunning(Closer));
}
