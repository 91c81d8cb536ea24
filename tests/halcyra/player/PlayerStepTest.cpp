/*
 * Checks how the player moves, sounds and keeps time when whole frames of the game run under real
 * input. A typical test stands the player in a furnished room, presses keys, runs a counted number
 * of steps and compares position, grounding, tunes or entity counts with values worked out from
 * the step length. Later tests change the frame time to drive the idle and play clocks, and the
 * last one runs on a plainer fixture during the intro splash. Since the keys and the game's
 * settings last from one case to the next inside a test, looped cases put back what they changed
 * before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DemoIdleMenu.h"
#include "HalcPowerups.h"
#include "NCollisionComponent.h"
#include "NControlConfig.h"
#include "NGameMenu.h"
#include "NLogicCore.h"
#include "NMenuMgr.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "PlayerStepGL.h"
#include "SelectedController.h"

namespace
{
constexpr float WALK_SPEED = 88.32f;
// Sweeps hold the player this far off the floor.
constexpr float SKIN = 0.02f;

// Open or queued to open.
int DemoIdleMenus()
{
	// Both lists are counted because a menu asked for during a step may still wait in the queue
	// when the test looks. A request without a menu adds nothing, as dynamic_cast of a null
	// pointer gives null.
	const NMenuMgr* menus = NMenuMgr::GetInstance();
	int count = 0;
	for (NGameMenu* menu : menus->menuStack)
		count += dynamic_cast<DemoIdleMenu*>(menu) ? 1 : 0;
	for (const NMenuMgr::APIMessage& request : menus->requestQueue)
		count += dynamic_cast<DemoIdleMenu*>(request.menu) ? 1 : 0;
	return count;
}

// A menu that lets the demo's idle count go on beneath it, or not.
class IdleMenu : public NGameMenu
{
public:
	explicit IdleMenu(bool allow) : allowed(allow) {}
	bool AllowDemoReset() const override { return allowed; }

	bool allowed;
};
} // namespace

TEST_F(PlayerStepGL, AHeldJumpPeaksAtTheFirstJumpsHeight)
{
	StandAt(0, 128.0f, 150.0f);
	const float takeOff = Position().y;
	// The position is the player's middle, 8 px above the feet, so standing on the floor reads 160
	// - 8 = 152.
	ASSERT_NEAR(takeOff, FLOOR_TOP - 8.0f, SKIN);
	keys.PressKey(XK_space);
	std::vector<float> heights;
	for (int step = 1; step <= 40; ++step)
	{
		if (step == 1)
		{
			// The hold covers just the step of the press and the look at the tunes; it ends with
			// this block, so the music thread can go on during the other 39 steps.
			const MusicHeld held;
			Steps(1);
			EXPECT_TRUE(EffectPlaying(100)) << "jump.nms";
		}
		else
		{
			Steps(1);
		}
		// y grows downward, so a rise is the take-off height minus the present y.
		heights.push_back(takeOff - Position().y);
	}
	const auto peak = std::max_element(heights.begin(), heights.end());
	EXPECT_NEAR(*peak, 51.917f, 0.005f);
	// The list counts from 0 and the steps from 1: index 22 is step 23.
	EXPECT_EQ(peak - heights.begin() + 1, 23) << "the step of the peak, the press being step 1";
}

TEST_F(PlayerStepGL, WithTheBootsAPressInTheAirJumpsAgain)
{
	player->SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true);
	StandAt(0, 128.0f, 150.0f);
	keys.PressKey(XK_space);
	// Ten steps end well before the peak of a held jump at step 23, so the player is still in the
	// air when the key is let go. Two steps without the key make the next press a new one.
	Steps(10);
	keys.ReleaseKey(XK_space);
	Steps(2);
	ASSERT_FALSE(player->physicsComp->grounded);
	// The second jump's tune must be absent here, or hearing it after the press would prove
	// nothing.
	ASSERT_FALSE(EffectPlaying(105));
	const MusicHeld held;
	keys.PressKey(XK_space);
	Steps(1);
	EXPECT_EQ(player->physicsComp->jumpsLeft, 0);
	EXPECT_LT(Velocity().y, 0.0f) << "rising again";
	EXPECT_TRUE(EffectPlaying(105)) << "dbljump.nms";
}

// Down and Enter (Up) only rescale a stick's walk: the walk itself keeps its speed.
TEST_F(PlayerStepGL, HoldingRightWalksAtTheLandSpeedWhateverElseIsHeld)
{
	const struct
	{
		const char* what;
		KeySym held;
		bool jumpFirst;
	} cases[] = {
	    {"right alone", 0, false},
	    {"with Down held", XK_Down, false},
	    {"with Up still held after a jump has landed", XK_Up, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		StandAt(0, 40.0f, 150.0f);
		// A key symbol of 0 stands for no further key.
		if (c.held)
			keys.PressKey(c.held);
		if (c.jumpFirst)
		{
			// The extra key and its jump come before the start is measured, so neither the flight
			// nor the landing counts in the walked distance.
			Steps(80);
			ASSERT_TRUE(player->physicsComp->grounded) << "landed again";
		}
		const float start = Position().x;
		keys.PressKey(XK_Right);
		// 60 steps of 1/60 s make one second, so the distance in pixels equals the speed in pixels
		// per second: 88.32.
		Steps(60);
		EXPECT_NEAR(Position().x - start, WALK_SPEED, 0.01f);
		keys.ReleaseKey(XK_Right);
		if (c.held)
			keys.ReleaseKey(c.held);
	}
}

TEST_F(PlayerStepGL, TheClimbingGlovesHoldTheWallForAMomentAfterLettingGo)
{
	// Without the gloves first: the hug's tune of the test's own is long.
	for (const bool gloves : {false, true})
	{
		SCOPED_TRACE(gloves ? "with the gloves" : "without them");
		player->SetHasPowerup(POWERUP_GLOVES_CLIMBING, gloves);
		StandAt(0, 24.0f, 150.0f);
		// Jump and Left go down together from x = 24, close to the left wall, so that the player
		// meets the wall while still off the ground.
		keys.PressKey(XK_space);
		keys.PressKey(XK_Left);
		bool heard = false;
		for (int step = 0; step < 12; ++step)
		{
			Steps(1);
			// The tune is looked for after each step and remembered, since it may no longer be
			// listed when the loop ends.
			heard = heard || EffectPlaying(90);
		}
		ASSERT_TRUE(player->physicsComp->touchingWall) << "pushing into the wall in the air";
		EXPECT_EQ(heard, gloves) << "wallhug.nms";
		ASSERT_FALSE(player->physicsComp->grounded);
		keys.ReleaseKey(XK_Left);
		// Holds the number of the last step that still saw the wall after Left was let go. With
		// the gloves 0.15 s * 60 = 9 steps, give or take one; without them the contact may last a
		// single step.
		int held = 0;
		for (int step = 0; step < 20; ++step)
		{
			Steps(1);
			if (player->physicsComp->touchingWall)
				held = step + 1;
		}
		keys.ReleaseKey(XK_space);
		if (gloves)
			EXPECT_NEAR(held, 9, 1) << "0.15 s of steps of 1/60 s";
		else
			EXPECT_LE(held, 1);
		// A second of steps lets the player come down before the next case places it again.
		Steps(60);
	}
}

// The one-way platform lets the player through while the drop-through timer runs.
TEST_F(PlayerStepGL, DroppingThroughAOneWayPlatformFollowsAltDownJump)
{
	const struct
	{
		const char* what;
		bool altDownJump;
		KeySym hold;
		KeySym press;
		bool drops;
	} cases[] = {
	    {"alternative: Jump with JumpDown held", true, XK_Down, XK_space, true},
	    {"alternative: JumpDown alone crouches", true, 0, XK_Down, false},
	    {"usual: JumpDown alone", false, 0, XK_Down, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		halcyra->AltDownJump = c.altDownJump;
		StandAt(2, 128.0f, 100.0f);
		const float start = Position().y;
		ASSERT_NEAR(start, PLATFORM_TOP - 8.0f, SKIN);
		if (c.hold)
			keys.PressKey(c.hold);
		// The held key gets two steps of its own before the press, so the case tests a press made
		// while the other key is already down.
		Steps(2);
		keys.PressKey(c.press);
		float highest = start;
		for (int step = 0; step < 40; ++step)
		{
			Steps(1);
			// The smallest y is the highest point. If it still equals the start after 40 steps,
			// the player has not risen, which rules out a jump in the case that presses Jump.
			highest = std::fmin(highest, Position().y);
		}
		// More than 1 px below the start counts as dropped; the platform's rest height is 112 - 8
		// = 104 and the floor's is 152, so the two outcomes lie far apart.
		EXPECT_EQ(Position().y > start + 1.0f, c.drops) << Position().y;
		EXPECT_FLOAT_EQ(highest, start) << "no jump";
		keys.ReleaseKey(c.press);
		if (c.hold)
			keys.ReleaseKey(c.hold);
	}
}

// A floor of type 8 lands in silence and raises no dust; the landing pose shows either way. The
// dust plays its quarter-second puff once and is gone: landings never pile entities up.
TEST_F(PlayerStepGL, LandingMakesItsTuneAndDustExceptOnType8)
{
	const struct
	{
		int room;
		bool heard;
	} cases[] = {{0, true}, {1, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.room);
		StandAt(c.room, 128.0f, 150.0f);
		Steps(30);
		// Lifting the player by 20 px gives a fall without a jump, so no jump tune or key takes
		// part in the landing.
		player->spatialComp->currentState.position.y -= 20.0f;
		player->spatialComp->Init();
		// Serves as the count to return to and as the index of the next entity added, which is
		// where the dust is looked up below.
		const unsigned int entities = halcyra->dynamicEntities.count;
		bool posed = false;
		bool heard = false;
		int dustSteps = 0;
		float dustY = 0.0f;
		const MusicHeld held;
		// Steps run faster than the music thread's real time: the last case's landing tune may
		// still be playing, so each case listens from an empty list.
		if (halcyra->musicSynth)
			halcyra->musicSynth->ClearTunes();
		for (int step = 0; step < 60; ++step)
		{
			Steps(1);
			posed = posed || player->landTimer > 0.0f;
			heard = heard || EffectPlaying(80);
			if (halcyra->dynamicEntities.count > entities)
			{
				ASSERT_EQ(halcyra->dynamicEntities.count, entities + 1) << "one puff";
				const NSpatialComponent* dust =
				    halcyra->dynamicEntities[entities]->GetComponent<NSpatialComponent>();
				ASSERT_NE(dust, nullptr);
				// The height is taken in the first step that shows the dust, while the counter
				// goes on to measure how many steps it lives.
				if (dustSteps++ == 0)
					dustY = dust->currentState.position.y;
			}
		}
		ASSERT_TRUE(player->physicsComp->grounded);
		EXPECT_TRUE(posed);
		EXPECT_EQ(heard, c.heard);
		EXPECT_EQ(dustSteps > 0, c.heard) << "the dust";
		EXPECT_EQ(halcyra->dynamicEntities.count, entities) << "the puff deleted itself";
		if (c.heard)
		{
			// 160 - 8 + 6 = 158: the dust appears 6 px below the player's middle, 2 px above the
			// floor.
			EXPECT_NEAR(dustY, FLOOR_TOP - 8.0f + 6.0f, SKIN);
			// A quarter of a second is 15 steps of 1/60 s; one step either way is allowed for
			// where in the frame the dust is made and deleted.
			EXPECT_GE(dustSteps, 14);
			EXPECT_LE(dustSteps, 16);
		}
	}
}

TEST_F(PlayerStepGL, ARejumpTakesAHeldJumpAsOnePressOnTheNextStep)
{
	StandAt(0, 128.0f, 150.0f);
	keys.PressKey(XK_space);
	Steps(90);
	ASSERT_TRUE(player->physicsComp->grounded) << "landed with Jump still held";
	Steps(5);
	ASSERT_TRUE(player->physicsComp->grounded) << "a held Jump jumps once";
	// The action stands in for a new press while the key stays down. The next step uses up the
	// pending flag, so the 90 steps after it bring one more jump and no second.
	NLogicCore::Action(NString("rejump"), NHandle(), NHandle());
	Steps(1);
	EXPECT_LT(Velocity().y, 0.0f) << "jumped";
	EXPECT_FALSE(player->rejumpPending);
	Steps(90);
	EXPECT_TRUE(player->physicsComp->grounded);
	Steps(5);
	EXPECT_TRUE(player->physicsComp->grounded) << "then no more";
	keys.ReleaseKey(XK_space);
}

TEST_F(PlayerStepGL, InDemoModeIdlingOpensTheDemoCountdownAndStartsOver)
{
	StandAt(0, 128.0f, 150.0f);
	halcyra->DemoMode = true;
	// A quarter second is exact in binary, so the sum meets the limit without rounding: 180 * 0.25
	// = 45, which must not open the menu, and step 181 makes 45.25, which must.
	halcyra->fixedEngineDelta = 0.25f;
	player->idleTime = 0.0f;
	const int before = DemoIdleMenus();
	Steps(180);
	EXPECT_EQ(DemoIdleMenus(), before) << "45 s are not yet over 45 s";
	Steps(1);
	EXPECT_EQ(DemoIdleMenus(), before + 1);
	// Opening the countdown restarts the clock; otherwise it would still stand above 45.
	EXPECT_LT(player->idleTime, 1.0f);
	halcyra->DemoMode = false;
}

// Paused by Escape under the pause menu, which allows the demo's reset, the countdown comes after
// 15 s in place of 45.
TEST_F(PlayerStepGL, InDemoModeFifteenSecondsIdleUnderThePauseMenuOpenTheCountdown)
{
	StandAt(0, 128.0f, 150.0f);
	halcyra->DemoMode = true;
	keys.PressKey(XK_Escape);
	// One step with the key down and one with it up let the game see a full press before the frame
	// time is made longer.
	Steps(1);
	keys.ReleaseKey(XK_Escape);
	Steps(1);
	ASSERT_TRUE(halcyra->GamePaused()) << "the pause menu";
	halcyra->fixedEngineDelta = 0.25f;
	player->idleTime = 0.0f;
	const int before = DemoIdleMenus();
	// 60 * 0.25 = 15 s just meets the shorter limit, and the next frame passes it with 15.25 s.
	Steps(60);
	EXPECT_EQ(DemoIdleMenus(), before) << "15 s are not yet over 15 s";
	Steps(1);
	EXPECT_EQ(DemoIdleMenus(), before + 1);
	halcyra->DemoMode = false;
	// The menus are closed at the usual frame length, with 16 steps for the closing to run its
	// course.
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
	halcyra->fixedEngineDelta = STEP;
	Steps(16);
}

TEST_F(PlayerStepGL, UnderMenusTheIdleClockCountsOnlyWhereTheTopMenuAllowsTheDemoReset)
{
	StandAt(0, 128.0f, 150.0f);
	halcyra->fixedEngineDelta = 1.0f / 16.0f;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	for (const bool allowed : {true, false})
	{
		SCOPED_TRACE(allowed ? "allowed" : "not allowed");
		menus->OpenMenu(new IdleMenu(allowed), MenuNavigation_Forward);
		// The menu is only asked for above; a step passes before the idle clock is read, so the 16
		// measured frames all run beneath it.
		Steps(1);
		ASSERT_FALSE(menus->Empty());
		const float idle = player->idleTime;
		Steps(16);
		// 16 frames of 1/16 s add exactly one second where the menu allows it, and nothing where
		// it does not.
		EXPECT_EQ(player->idleTime - idle, allowed ? 1.0f : 0.0f);
		menus->CloseAll(MenuNavigation_Back);
		Steps(8);
		ASSERT_TRUE(menus->Empty());
	}
	halcyra->fixedEngineDelta = STEP;
}

// However many game steps a frame runs, its engine time counts once on the idle and play clocks.
TEST_F(PlayerStepGL, TheIdleAndPlayClocksCountEveryFrameOnce)
{
	const struct
	{
		const char* what;
		float fixedStep;
	} cases[] = {
	    {"one step a frame", 0.0f},
	    {"four steps a frame", 1.0f / 64.0f},
	    {"a step every other frame", 1.0f / 8.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		StandAt(0, 128.0f, 150.0f);
		halcyra->fixedEngineDelta = 1.0f / 16.0f;
		// With frames of 1/16 s, a step of 1/64 s runs four times a frame and one of 1/8 s every
		// second frame; 0 leaves one step a frame. In all three cases 16 frames must add one
		// second, so counting per step would show: four steps a frame would add 4 s if each
		// counted the whole frame.
		halcyra->fixedGameDelta = c.fixedStep;
		Steps(1);
		const float played = player->GetPlayTime();
		const float idle = player->idleTime;
		Steps(16);
		EXPECT_FLOAT_EQ(player->GetPlayTime() - played, 1.0f);
		EXPECT_FLOAT_EQ(player->idleTime - idle, 1.0f);
		// Both settings belong to the game and not to the case, so they are put back before
		// StandAt steps the player again.
		halcyra->fixedGameDelta = 0.0f;
		halcyra->fixedEngineDelta = STEP;
	}
}

TEST_F(PlayerStepGL, AStickHeldMostlyDownDoesNotWalk)
{
	SelectedController pad("Pad");
	StandAt(0, 128.0f, 150.0f);
	// Left and down are pushed equally far; the two asserts below make sure that the game reads
	// them as equal and above one half before the walk is judged.
	pad.HoldStick(-0.7f, 0.7f);
	Steps(2);
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString gameplay("Gameplay");
	const float left = registry->GetValue(gameplay, NHashedString("MoveLeft"));
	ASSERT_GT(left, 0.5f) << "the stick's dead zone takes a little";
	ASSERT_FLOAT_EQ(registry->GetValue(gameplay, NHashedString("JumpDown")), left);
	const float start = Position().x;
	Steps(30);
	EXPECT_NEAR(Position().x, start, 0.01f);
}

// The probe puts the player on what lies below; with nothing there, or without its box to sweep,
// the player stays exactly where it was.
TEST_F(PlayerStepGL, GroundingLandsOnTheFloorBelowOrLeavesThePlayerAlone)
{
	StandAt(0, 128.0f, 150.0f);
	// 4 px above the rest height of 152, so the probe has to move the player down to pass.
	player->spatialComp->currentState.position.y = 148.0f;
	player->TryGround(4.0f, 12.0f);
	EXPECT_NEAR(Position().y, FLOOR_TOP - 8.0f, SKIN);
	EXPECT_TRUE(player->physicsComp->grounded);

	// Room 3 gets no floor, walls or platform from Furnish, so the probe finds nothing to land on.
	Enter(3);
	player->spatialComp->currentState.position = NVec3(128.0f, 100.0f, 0.0f);
	player->TryGround(4.0f, 12.0f);
	EXPECT_EQ(Position().y, 100.0f) << "nothing below";

	Enter(0);
	NCollisionComponent* collision = player->collisionComp;
	NCollisionInterface* box = collision->GetPrimitiveByName(NHashedString());
	// The box gets a second name before its own is given a null, so it stays registered and can be
	// put back under its first name at the end.
	collision->AddPrimitive(box, NHashedString("Kept"));
	collision->AddPrimitive(nullptr, NHashedString());
	player->spatialComp->currentState.position = NVec3(128.0f, 148.0f, 0.0f);
	player->TryGround(4.0f, 12.0f);
	EXPECT_EQ(Position().y, 148.0f) << "no box to sweep";
	collision->AddPrimitive(box, NHashedString());
}

// The step takes the safe place after the move: on the ground, and not in the air of a jump.
TEST_F(PlayerStepGL, AStepOnTheGroundOfASafeRoomTakesTheSafePlace)
{
	StandAt(0, 40.0f, 150.0f);
	player->SetSafeSpace(true);
	Steps(1);
	EXPECT_NEAR(player->safePlace.position.x, 40.0f, SKIN);
	EXPECT_NEAR(player->safePlace.position.y, FLOOR_TOP - 8.0f, SKIN);
	keys.PressKey(XK_space);
	keys.PressKey(XK_Right);
	// At the land speed 20 steps cover about 29 px, from 40 to about 69, far enough from the
	// take-off point to tell a kept safe place from one taken in the air.
	Steps(20);
	keys.ReleaseKey(XK_Right);
	keys.ReleaseKey(XK_space);
	ASSERT_FALSE(player->physicsComp->grounded);
	ASSERT_GT(Position().x, 60.0f);
	EXPECT_NEAR(player->safePlace.position.x, 40.0f, SKIN) << "where the jump left the ground";
	player->SetSafeSpace(false);
}

using PlayerIntroGL = HalcyraGameFixture;

TEST_F(PlayerIntroGL, WhileTheIntroSplashRunsThePlayerNeitherMovesNorIntegrates)
{
	StartGame();
	UseSteadyFrames();
	Player* player = halcyra->player;
	ASSERT_TRUE(player->IsIntroShowing());
	// A sideways speed is set so that a step that integrated would show in x, as gravity would in
	// y.
	player->spatialComp->currentState.velocity = NVec3(30.0f, 0.0f, 0.0f);
	const NVec3 start = player->spatialComp->currentState.position;
	for (int frame = 0; frame < 4; ++frame)
		halcyra->RunFrame();
	ASSERT_TRUE(player->IsIntroShowing());
	// Exact equality is meant: during the splash the position is not to be touched at all.
	EXPECT_EQ(player->spatialComp->currentState.position.x, start.x);
	EXPECT_EQ(player->spatialComp->currentState.position.y, start.y);
	EndSplash();
	halcyra->RunFrame();
	EXPECT_NE(player->spatialComp->currentState.position.y, start.y) << "falls once the splash is over";
}
