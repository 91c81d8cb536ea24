/*
 * Runs the course action lines through the logic core and checks what they leave in the player's
 * SpeedrunComponent or in the menu manager's request queue. The fixture starts the game, ends the
 * splash and keeps a pointer to that component, which the tests prepare directly before running a
 * line. No test runs a frame afterwards, so each effect has to be there when the action returns.
 */
#include <gtest/gtest.h>

#include <set>

#include "HalcPowerups.h"
#include "HalcyraGameFixture.h"
#include "LeaderboardMenu.h"
#include "NLogicCore.h"
#include "NMenuMgr.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The course actions act on the player's speedrun component, whoever runs them.

namespace
{
class SpeedrunActionsGL : public HalcyraGameFixture
{
protected:
	// A failed assert here makes gtest skip the test body, so the tests use the component without
	// checking it again.
	void SetUp() override
	{
		StartGame();
		EndSplash();
		ASSERT_NE(halcyra->player, nullptr);
		speedrun = halcyra->player->GetComponent<SpeedrunComponent>();
		ASSERT_NE(speedrun, nullptr);
	}

	// Both handles are null, so a handler has to find the player without self or other.
	static void Run(const char* line) { NLogicCore::Action(NString(line), NHandle(), NHandle()); }

	// A key stored with false counts as not held. The set makes comparisons independent of the
	// map's order.
	std::set<uint32_t> Equipment() const
	{
		std::set<uint32_t> held;
		for (auto* node = speedrun->equipment.first(); node; node = node->next())
		{
			if (node->entry.value)
				held.insert(node->entry.key);
		}
		return held;
	}

	SpeedrunComponent* speedrun = nullptr;
};

// Each line after the ones before it.
TEST_F(SpeedrunActionsGL, SpeedrunGrantsAndClearsTheEquipment)
{
	// State carries from row to row: after the first clear, 20002 gives the boots alone and 30001
	// then adds the gloves. The next three lines, lacking an id or naming another verb, leave
	// both. An id of "zz" ends as a held POWERUP_NONE, not as an empty set.
	const struct
	{
		const char* line;
		std::set<uint32_t> equipment;
	} steps[] = {
	    {"speedrun grant 30001", {POWERUP_GLOVES_CLIMBING}},
	    {"speedrun clear", {}},
	    {"speedrun GRANT 20002", {POWERUP_BOOTS_DOUBLEJUMP}},
	    {"SPEEDRUN Grant 30001", {POWERUP_BOOTS_DOUBLEJUMP, POWERUP_GLOVES_CLIMBING}},
	    {"speedrun grant", {POWERUP_BOOTS_DOUBLEJUMP, POWERUP_GLOVES_CLIMBING}},
	    {"speedrun", {POWERUP_BOOTS_DOUBLEJUMP, POWERUP_GLOVES_CLIMBING}},
	    {"speedrun take 20002", {POWERUP_BOOTS_DOUBLEJUMP, POWERUP_GLOVES_CLIMBING}},
	    {"speedrun CLEAR", {}},
	    {"speedrun grant zz", {POWERUP_NONE}},
	};
	for (const auto& step : steps)
	{
		Run(step.line);
		EXPECT_EQ(Equipment(), step.equipment) << step.line;
	}
}

TEST_F(SpeedrunActionsGL, RestartCourseOffCourseKeepsEverything)
{
	speedrun->GrantEquipment(NString("30001"));
	// A copy, since a reference would follow the body and make the last comparison pass whatever
	// happened.
	const NVec3 before = halcyra->player->GetComponent<NSpatialComponent>()->currentState.position;
	Run("restartcourse");
	EXPECT_FALSE(speedrun->onCourse);
	EXPECT_EQ(Equipment(), std::set<uint32_t>{POWERUP_GLOVES_CLIMBING});
	EXPECT_EQ(halcyra->player->GetComponent<NSpatialComponent>()->currentState.position, before);
}

TEST_F(SpeedrunActionsGL, ResetSpeedrunEmptiesTheEquipmentOnTheSameCourse)
{
	speedrun->SetProps(true, true, NHashedString("Dash"));
	speedrun->GrantEquipment(NString("20002"));
	// Lowered by hand so that finding it true below proves the reset raised it.
	speedrun->unbrokenRun = false;
	Run("resetspeedrun");
	EXPECT_TRUE(speedrun->onCourse);
	EXPECT_TRUE(speedrun->timerActive);
	EXPECT_TRUE(speedrun->courseId == NHashedString("Dash"));
	EXPECT_TRUE(Equipment().empty());
	EXPECT_TRUE(speedrun->unbrokenRun);
}

// A commit stores the finished run's time each time; a running timer stores nothing.
TEST_F(SpeedrunActionsGL, SpeedrunCommitStoresTheStoppedTime)
{
	const NHashedString dash("Dash");
	speedrun->SetProps(true, true, dash);
	speedrun->elapsed = 2.5f;
	Run("speedruncommit");
	EXPECT_FALSE(speedrun->results.exists(dash)) << "the timer still runs";
	speedrun->timerActive = false;
	Run("speedruncommit");
	EXPECT_EQ(speedrun->GetTimeFromResults(dash), 2.5f);
	// Spoils the stored time: only a second write from the unchanged elapsed time can bring 9 back
	// to 2.5.
	speedrun->results[dash].time = 9.0f;
	Run("speedruncommit");
	EXPECT_EQ(speedrun->GetTimeFromResults(dash), 2.5f);
}

TEST_F(SpeedrunActionsGL, ClearLeaderboardGhostStopsTheRace)
{
	speedrun->raceLeaderboardGhost = true;
	Run("clearleaderboardghost");
	EXPECT_FALSE(speedrun->raceLeaderboardGhost);
}

TEST_F(SpeedrunActionsGL, ShowLeaderboardOpensTheBoardOfTheNamedCourse)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// Requests may already be queued, so the checks count from here and the new one is read at
	// this index.
	const unsigned int before = menus->requestQueue.count;
	Run("showleaderboard");
	EXPECT_EQ(menus->requestQueue.count, before) << "no board named";
	// Starts from the opposite direction, so Forward below can only come from the action.
	menus->navigation = MenuNavigation_Back;
	Run("showleaderboard Dash");
	ASSERT_EQ(menus->requestQueue.count, before + 1);
	const NMenuMgr::APIMessage& request = menus->requestQueue[before];
	EXPECT_EQ(request.type, NMenuMgr::APIMessage::Open);
	EXPECT_NE(dynamic_cast<LeaderboardMenu*>(request.menu), nullptr);
	EXPECT_EQ(menus->navigation, MenuNavigation_Forward);
}

// Without a player nothing is there to act on, and nothing breaks.
TEST_F(SpeedrunActionsGL, WithoutAPlayerNothingHappens)
{
	Player* kept = halcyra->player;
	halcyra->player = nullptr;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	const unsigned int before = menus->requestQueue.count;
	for (const char* line : {"speedrun grant 30001", "speedruncommit", "showleaderboard Dash", "restartcourse",
	                         "clearleaderboardghost", "resetspeedrun"})
		Run(line);
	// Put back before the checks and the teardown; the component stayed alive meanwhile, so its
	// equipment can still be read.
	halcyra->player = kept;
	EXPECT_EQ(menus->requestQueue.count, before);
	EXPECT_TRUE(Equipment().empty());
}
} // namespace
