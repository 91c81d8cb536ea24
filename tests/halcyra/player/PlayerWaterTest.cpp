/*
 * Checks what the player does on touching or entering water, ice and deadly lines. Some tests feed
 * single contacts straight to the player and read the swim, ice and death state; others enter
 * rooms or walk into the pool and count the entities that splashes and bubbles add. Two sources
 * can hold the player in water, the line or cell touched last and a whole region under water, and
 * several tests set one against the other. Entity checks rely on new entities being added at the
 * end, so the count taken before an event is also the index of what it creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "HalcPowerups.h"
#include "HalcyraTileType.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "WaterGL.h"

namespace
{
// Normals point away from the surface, and y grows downward, so a floor has a normal of y = -1.
const NVec3 UP(0.0f, -1.0f, 0.0f);
const NVec3 LEFT(-1.0f, 0.0f, 0.0f);
const NVec3 RIGHT(1.0f, 0.0f, 0.0f);
// Neither floor nor wall: a slope steeper than the floor limit.
const NVec3 SLOPE(0.6f, -0.8f, 0.0f);
constexpr int SPLASH_PRIORITY = 80;
constexpr uint8_t SPLASH_VOICES = 1;
constexpr float ICE_SPEED = 5.0f;

// Serves as a blocks callback that says yes to any pair; a null callback in its place makes a
// shape that does not block.
bool Answers(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}
} // namespace

TEST_F(WaterGL, EachLineTypeAnswersByItsKindAndItsContact)
{
	// These are bits: BOTH contains SWIM, so a test for SWIM also holds with both suits, while the
	// toxic suit needs both bits.
	enum Suits
	{
		NONE = 0,
		SWIM = 1,
		BOTH = 3
	};
	const struct
	{
		const char* what;
		int type;
		NVec3 normal;
		int suits;
		bool icyBefore;
		bool swims;
		bool dies;
		bool icyAfter;
		bool slideStops;
	} cases[] = {
	    {"spikes kill from any side", TILE_DEADLY, SLOPE, BOTH, true, false, true, true, false},
	    {"spikes as a floor leave the ice alone", TILE_DEADLY, UP, BOTH, true, false, true, true, false},
	    {"water without the suit: in, then dead", TILE_WATER, UP, NONE, false, true, true, false, false},
	    {"water with the suit", TILE_WATER, SLOPE, SWIM, false, true, false, false, false},
	    {"toxic water with only the swimming suit", TILE_TOXIC_WATER, UP, SWIM, false, true, true, false,
	     false},
	    {"toxic water with both suits", TILE_TOXIC_WATER, UP, BOTH, false, true, false, false, false},
	    {"an icy floor", TILE_ICY, UP, NONE, false, false, false, true, false},
	    {"a solid floor", TILE_SOLID, UP, NONE, true, false, false, false, false},
	    {"a one-way floor", TILE_ONE_WAY, UP, NONE, true, false, false, false, false},
	    {"a floor not to hug", TILE_NO_WALL_HUG, UP, NONE, true, false, false, false, false},
	    {"a silent floor", TILE_SILENT_WALL_HUG, UP, NONE, true, false, false, false, false},
	    {"a solid slope keeps the ice", TILE_SOLID, SLOPE, NONE, true, false, false, true, false},
	    {"an icy wall stops the slide", TILE_ICY, RIGHT, NONE, true, false, false, true, true},
	    {"a water line as a wall stops the slide", TILE_WATER, LEFT, SWIM, true, true, false, true, true},
	    {"the water surface from the air", TILE_WATER_SURFACE, UP, NONE, true, false, false, true, false},
	};
	Enter(0);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The cases share one player, so swim state, death timer and death count start clean; a
		// timer left running would keep the next hazard from counting.
		SWIMMING_MOTION = player->lineWater = player->lineToxic = false;
		player->deathTimer = 0.0f;
		player->SetDeaths(0);
		player->SetHasPowerup(POWERUP_SUIT_SWIMMING, (c.suits & SWIM) != 0);
		player->SetHasPowerup(POWERUP_SUIT_TOXIC, (c.suits & BOTH) == BOTH);
		// Ice is set after the suits and just before the contact, so what is read afterwards stems
		// from the contact alone.
		ICY_MOTION = c.icyBefore;
		player->iceVelocityX = ICE_SPEED;
		TouchLine(c.type, c.normal);
		EXPECT_EQ(SWIMMING_MOTION, c.swims);
		EXPECT_EQ(player->GetDeaths(), c.dies ? 1 : 0);
		EXPECT_EQ(ICY_MOTION, c.icyAfter);
		// Dying also ends the slide. Water without the suit is not marked as stopping it, yet it
		// expects 0 because the player dies.
		EXPECT_EQ(player->iceVelocityX, c.slideStops || c.dies ? 0.0f : ICE_SPEED);
	}
}

TEST_F(WaterGL, AnotherEntitysShapeCountsOnlyWhenItBlocksThePlayer)
{
	NCollisionBox platform;
	const struct
	{
		const char* what;
		bool blocks;
		NVec3 normal;
		bool icyAfter;
		float slideAfter;
	} cases[] = {
	    {"landing on a blocking platform ends the ice", true, UP, false, ICE_SPEED},
	    {"its side stops the slide", true, LEFT, true, 0.0f},
	    {"a shape that lets the player through changes nothing", false, UP, true, ICE_SPEED},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Contact and normal are the same kind in the first and last case; just the callback
		// decides whether the shape counts.
		platform.SetBlocksCallback(c.blocks ? Answers : nullptr);
		ICY_MOTION = true;
		player->iceVelocityX = ICE_SPEED;
		// A floor contact ends the ice but keeps the speed, and a side contact stops the speed but
		// keeps the ice: two separate rules for one touch.
		Touch(&platform, c.normal);
		EXPECT_EQ(ICY_MOTION, c.icyAfter);
		EXPECT_EQ(player->iceVelocityX, c.slideAfter);
	}
}

TEST_F(WaterGL, WaterWithoutTheSuitSplashesThenKillsAndTheSwimStateWaitsForTheRespawn)
{
	Enter(0);
	player->spatialComp->currentState.position = NVec3(56.0f, 140.0f, 0.0f);
	const unsigned int before = halcyra->dynamicEntities.count;
	TouchLine(TILE_WATER, UP);
	ASSERT_EQ(halcyra->dynamicEntities.count, before + 1) << "the splash";
	// Going in puts the splash at y = 140 + 2 = 142; coming out uses 4 px, as the next test shows.
	EXPECT_EQ(EntityPosition(before), NVec3(56.0f, 142.0f, 0.0f)) << "2 px below the diver";
	// Death's priority of 110 beats the splash's 80, so the death tune is the one to look for
	// after both have started.
	EXPECT_TRUE(EffectPlaying(110)) << "death.nms, over the splash's voice";
	EXPECT_EQ(player->deathTimer, DEATH_TIME);
	EXPECT_TRUE(SWIMMING_MOTION) << "dying keeps the swim state";
	EXPECT_FALSE(player->lineWater);

	// The death timer is still running from the water, so this contact must leave the count at 1.
	TouchLine(TILE_DEADLY, UP);
	EXPECT_EQ(player->GetDeaths(), 1) << "a hazard while dying counts no second death";
	// Enough steps for the death timer to run out and the respawn to follow, which takes the
	// player to room 1.
	Steps(40);
	EXPECT_EQ(player->deathTimer, 0.0f);
	EXPECT_FALSE(SWIMMING_MOTION) << "the respawn read its dry cell";
	EXPECT_EQ(halcyra->world.currentRoomX, 1);
}

TEST_F(WaterGL, SurfacingSplashesLowerAndARegionUnderwaterHoldsTheSwimWithoutSplashes)
{
	player->SetHasPowerup(POWERUP_SUIT_SWIMMING, true);
	Enter(0);
	// With the suit the player lives through the contact, so the way out can be tested: the splash
	// then lies at y = 128 + 4 = 132.
	player->spatialComp->currentState.position = NVec3(56.0f, 128.0f, 0.0f);
	TouchLine(TILE_WATER, UP);
	EXPECT_TRUE(TunePlaying(SPLASH_PRIORITY, SPLASH_VOICES)) << "splashdown.nms";
	unsigned int before = halcyra->dynamicEntities.count;
	TouchLine(TILE_WATER_SURFACE, UP);
	EXPECT_FALSE(SWIMMING_MOTION);
	ASSERT_EQ(halcyra->dynamicEntities.count, before + 1);
	EXPECT_EQ(EntityPosition(before), NVec3(56.0f, 132.0f, 0.0f)) << "4 px below on the way out";
	// The first surface contact already ended the swim. A splash belongs to a change of state, so
	// a repeated contact adds nothing.
	TouchLine(TILE_WATER_SURFACE, UP);
	EXPECT_EQ(halcyra->dynamicEntities.count, before + 1) << "out of the water already: no splash";

	Enter(3);
	EXPECT_TRUE(SWIMMING_MOTION) << "from the compile on";
	before = halcyra->dynamicEntities.count;
	// Going in and coming out by line would each splash in a dry region. Here the region holds the
	// swim state throughout, so neither contact changes it.
	TouchLine(TILE_WATER, UP);
	TouchLine(TILE_WATER_SURFACE, UP);
	EXPECT_TRUE(SWIMMING_MOTION) << "the region still holds it in water";
	EXPECT_EQ(halcyra->dynamicEntities.count, before) << "the swim state never changed";
	EXPECT_EQ(player->deathTimer, 0.0f);

	const unsigned int kept = halcyra->dynamicEntities.count;
	Enter(1);
	EXPECT_FALSE(SWIMMING_MOTION) << "a dry region lets go";
	// The count may fall as the old room's entities go, so the check is for no growth and not for
	// equality.
	EXPECT_LE(halcyra->dynamicEntities.count, kept) << "without a splash";
}

TEST_F(WaterGL, ARegionUnderwaterWithoutTheSuitKillsOnEntry)
{
	// No suit is granted here, so entering is enough to die; no line has to be touched.
	Enter(3);
	EXPECT_TRUE(SWIMMING_MOTION);
	EXPECT_EQ(player->deathTimer, DEATH_TIME);
}

TEST_F(WaterGL, UnderwaterReadsTheCellAtThePositionTruncatedTowardZero)
{
	Enter(0);
	const struct
	{
		const char* what;
		float x, y;
		bool swims;
	} cases[] = {
	    {"in the pool", 40.0f, 140.0f, true},
	    {"above it", 40.0f, 120.0f, false},
	    {"its last column", 79.5f, 159.5f, true},
	    {"just right of it", 80.0f, 140.0f, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Cells are 8 px wide: x = 79.5 gives 9.9, column 9, the pool's last, and x = 80 gives
		// column 10. In the same way y = 159.5 falls in row 19, just above the floor.
		SwimAt(c.x, c.y);
		EXPECT_EQ(SWIMMING_MOTION, c.swims);
		EXPECT_EQ(player->lineWater, c.swims);
	}
	Enter(2);
	// -3 / 8 = -0.375 is cut to 0, while rounding down would give column -1, in the neighbouring
	// room.
	SwimAt(-3.0f, 48.0f);
	EXPECT_TRUE(SWIMMING_MOTION) << "x = -3 reads this room's column 0, not the wall of the room to the left";
}

TEST_F(WaterGL, BubblesRiseWhileSwimmingWhereTheCellAboveTakesThem)
{
	// The two draws are worked out first and the seed is set again, so the player's own draws
	// repeat them. That holds as long as nothing else calls rand() in between. Each interval lies
	// between 0.5 and 2.5 s.
	srand(7);
	const float first = 0.5f + 2.0f * ((float)rand() / 2147483648.0f);
	const float second = 0.5f + 2.0f * ((float)rand() / 2147483648.0f);
	srand(7);
	Enter(2);
	SwimAt(40.0f, 100.0f);
	ASSERT_TRUE(SWIMMING_MOTION);
	unsigned int before = halcyra->dynamicEntities.count;
	player->TryBubble(STEP);
	ASSERT_EQ(halcyra->dynamicEntities.count, before + 1) << "the first swimming step";
	// The bubble starts 2 px above the player, at 100 - 2 = 98.
	EXPECT_EQ(EntityPosition(before), NVec3(40.0f, 98.0f, 0.0f));
	EXPECT_EQ(player->bubbleTimer, first);
	// The interval is at least 0.5 s, so after 0.25 s it cannot have run out: the timer falls and
	// no bubble comes.
	player->TryBubble(0.25f);
	EXPECT_EQ(player->bubbleTimer, first - 0.25f);
	EXPECT_EQ(halcyra->dynamicEntities.count, before + 1);

	// The head in the air pocket: the interval starts again, and no bubble.
	player->spatialComp->currentState.position = NVec3(120.0f, 100.0f, 0.0f);
	player->bubbleTimer = 0.0f;
	// The timer has run out, but the cell above takes no bubble. The next draw is used all the
	// same, so the player does not try again on every step.
	player->TryBubble(STEP);
	EXPECT_EQ(halcyra->dynamicEntities.count, before + 1);
	EXPECT_EQ(player->bubbleTimer, second);

	// Out of the water the timer stands.
	SWIMMING_MOTION = false;
	// A full second passes out of the water; a timer that still ran would now read less than the
	// second draw.
	player->TryBubble(1.0f);
	EXPECT_EQ(player->bubbleTimer, second);
	EXPECT_EQ(halcyra->dynamicEntities.count, before + 1);
}

TEST_F(WaterGL, InARegionUnderwaterBubblesRiseThroughEmptyCellsToo)
{
	// The suit comes before the entry, since this region kills a player without it.
	player->SetHasPowerup(POWERUP_SUIT_SWIMMING, true);
	Enter(3);
	player->spatialComp->currentState.position = NVec3(40.0f, 100.0f, 0.0f);
	const unsigned int before = halcyra->dynamicEntities.count;
	player->TryBubble(STEP);
	ASSERT_EQ(halcyra->dynamicEntities.count, before + 1);
	EXPECT_EQ(EntityPosition(before), NVec3(40.0f, 98.0f, 0.0f));
	// A solid cell above takes none.
	player->spatialComp->currentState.position = NVec3(4.0f, 100.0f, 0.0f);
	// x = 4 lies in column 0, the wall. The timer is set to 0 so that a missing bubble is due to
	// the cell and not to the interval.
	player->bubbleTimer = 0.0f;
	player->TryBubble(STEP);
	EXPECT_EQ(halcyra->dynamicEntities.count, before + 1);
}

// The splash is built by the collision callback of the player's swept move; a splash with a shape of
// its own joins the world's shapes there, after the sweep, and the move goes on with its contacts.
TEST_F(WaterGL, ASplashWithAShapeBuiltDuringTheMoveLeavesTheMoveWhole)
{
	// The pack gives way to the test's folder before the walk, so the splash is built from the
	// definition there, the one with a box.
	NStreamMgr* streams = NStreamMgr::GetInstance();
	streams->RemoveSourcePack("Halcyra.npk");
	streams->AddSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
	player->SetHasPowerup(POWERUP_SUIT_SWIMMING, true);
	StandAt(0, 128.0f, 150.0f);
	const unsigned int before = halcyra->dynamicEntities.count;
	keys.PressKey(XK_Left);
	// The walk stops at the first step that swims and gives up after a second, so a player that
	// never reaches the pool cannot hang the test.
	for (int step = 0; step < 60 && !SWIMMING_MOTION; ++step)
		Steps(1);
	// The result is kept and not asserted yet: a failed ASSERT leaves the test at once, and the
	// key and the stream sources would not be put back.
	const bool swam = SWIMMING_MOTION;
	Steps(20);
	keys.ReleaseKey(XK_Left);
	streams->RemoveSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
	streams->AddSourcePack("Halcyra.npk");

	ASSERT_TRUE(swam) << "walked into the pool";
	ASSERT_GT(halcyra->dynamicEntities.count, before);
	// The entity at the old count is the first one added during the walk. Its collision component
	// proves that the test's definition was used.
	EXPECT_NE(halcyra->dynamicEntities[before]->GetComponent<NCollisionComponent>(), nullptr)
	    << "the test's splash, with its box";
	// The player must have gone on from x = 128 into the pool without passing the wall, which ends
	// at x = 8, and a finite y rules out a move spoiled by bad contacts.
	EXPECT_LT(Position().x, 88.0f) << "on into the pool";
	EXPECT_GT(Position().x, 8.0f);
	EXPECT_TRUE(std::isfinite(Position().y));
}
