/*
 * Checks the player's stored progress and the physics derived from it, without running frames.
 * Most tests write values into the player's data, call the method that applies, clears or grants
 * them, and read back checkpoints, counters, tiers, powerups or jump limits. Powerups are the link
 * between the two halves: a stored value decides ownership, and ownership sets the number of jumps
 * and the wall hug. A speedrun course can stand in front of those stored values while it runs,
 * which the last tests cover together with the reset for a new game.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "NBasingComponent.h"
#include "NGUIDComponent.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "Player.h"
#include "PlayerWorld.h"
#include "RandomizerComponent.h"
#include "TeleportComponent.h"
#include "TestValues.h"

TEST(Player, IsTheActorThatScriptsAndItsOwnComponentsFindAsThePlayer)
{
	HalcyraGame game;
	// The player is built with the game already installed as the running core; at the end the
	// pointer is cleared before the local game goes out of scope, so it does not outlive it.
	NCore::Instance = &game;
	Player* player = new Player();
	EXPECT_EQ(player->GetClassName(), NHashedString("Player"));
	EXPECT_TRUE(player->IsA(NActorEntity::StaticGetClassName()));
	NSpatialComponent* spatial = player->GetComponent<NSpatialComponent>();
	NBasingComponent* basing = player->GetComponent<NBasingComponent>();
	ASSERT_NE(spatial, nullptr);
	ASSERT_NE(basing, nullptr);
	EXPECT_EQ(Resolve<Player>(spatial), player) << "a hit on its shapes leads to the player";
	EXPECT_EQ(Resolve<Player>(basing), player);

	const NHashedString token("Player");
	// The player exists by now, yet the token finds nothing until the game's own player pointer is
	// set: the lookup goes through the game and not through a list of entities.
	EXPECT_EQ(NLogicCore::ResolveEntityFromToken(token, NHandle(), NHandle()), nullptr) << "no player yet";
	game.player = player;
	EXPECT_EQ(NLogicCore::ResolveEntityFromToken(token, NHandle(), NHandle()), player);
	// The game lets go of the player before it is deleted, so no pointer to a dead object remains
	// in it.
	game.player = nullptr;
	delete player;
	NCore::Instance = nullptr;
}

namespace
{
using PlayerProgress = PlayerWorld;

const NHashedString NULL_NAME;
const char* const DOUBLE_JUMP = "Powerup_00020002";

std::string Describe(POINT room)
{
	// Two rooms are compared as text, so a failed check prints both coordinates, as in "2,-3".
	return std::to_string(room.x) + "," + std::to_string(room.y);
}

std::string Describe(NVec2 position)
{
	// std::to_string writes six decimals, so 128 and 112 read "128.000000,112.000000"; differences
	// below that do not show.
	return std::to_string(position.x) + "," + std::to_string(position.y);
}
} // namespace

TEST_F(PlayerProgress, AFreshPlayerStandsAtTheDefaultCheckpointWithOneJumpAndNoProgress)
{
	// The flag picks one of two checkpoint slots; both must give the same defaults before anything
	// is stored.
	for (bool quickSave : {false, true})
	{
		EXPECT_EQ(Describe(player->GetCheckpointPosition(quickSave)), Describe(NVec2(128.0f, 112.0f)))
		    << quickSave;
		EXPECT_EQ(Describe(player->GetCheckpointRoom(quickSave)), "0,0") << quickSave;
		EXPECT_EQ(player->GetCheckpointMap(quickSave), NULL_NAME) << quickSave;
		EXPECT_EQ(player->GetCheckpointCampaign(quickSave), NULL_NAME) << quickSave;
	}
	const NVec3 position = player->GetComponent<NSpatialComponent>()->GetPosition();
	EXPECT_EQ(position.x, 128.0f);
	EXPECT_EQ(position.y, 112.0f);
	EXPECT_EQ(Physics().maxJumps, 1);
	EXPECT_FALSE(Physics().wallHugEnabled);
	EXPECT_EQ(player->GetDeaths(), 0);
	EXPECT_EQ(player->GetPlayTime(), 0.0f);
	EXPECT_FALSE(player->GetEnteredCode());
	EXPECT_EQ(player->GetPriority(), 100);
	EXPECT_EQ(player->GetComponent<NGUIDComponent>()->GetGUID(), 0x80000001u) << "its key in the save store";
	// Both times lie before a play time of 0, where a fresh player starts.
	EXPECT_EQ(player->lastAutosaveTime, -1.0f);
	EXPECT_EQ(player->safePlace.time, -1000.0f);

	TeleportComponent* teleport = player->GetComponent<TeleportComponent>();
	ASSERT_NE(teleport, nullptr);
	EXPECT_EQ(teleport->destinations.count, 6u);
	EXPECT_EQ(teleport->GetTargetMap(NHashedString("Bonehoard")), NHashedString("Speedrun Maps"));
	EXPECT_EQ(Describe(teleport->GetTargetRoom(NHashedString("Dreamscape"))), "7,-6");
	EXPECT_TRUE(teleport->GetSave(NHashedString("SpeedrunHall")));
	EXPECT_FALSE(teleport->GetWipe(NHashedString("SpeedrunHall")));
}

TEST_F(PlayerProgress, EachCheckpointSlotKeepsItsOwnValuesAndMissingKeysReadAsDefaults)
{
	POINT room;
	room.x = 2;
	room.y = -3;
	// Only the quick-save slot is written, so the other slot's defaults below show that the two
	// share no keys.
	player->SetCheckpointPosition(NVec2(40.0f, 96.0f), true);
	player->SetCheckpointRoom(room, true);
	player->SetCheckpointMap(NHashedString("Caves"), true);
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), Describe(NVec2(128.0f, 112.0f)));
	EXPECT_EQ(Describe(player->GetCheckpointRoom(false)), "0,0");
	EXPECT_EQ(player->GetCheckpointMap(false), NULL_NAME);
	EXPECT_EQ(Describe(player->GetCheckpointRoom(true)), "2,-3");
	EXPECT_EQ(player->GetCheckpointMap(true), NHashedString("Caves"));

	player->SetCheckpointCampaign(NHashedString("Main"), false);
	EXPECT_EQ(player->GetCheckpointCampaign(false), NHashedString("Main"));
	EXPECT_EQ(player->GetCheckpointCampaign(true), NULL_NAME);

	// A slot read one coordinate at a time: X alone answers X with the default Y.
	Data().variables.clear();
	// With the data emptied, only the X halves are stored. The room reads 4,0 and the position
	// 16,112: each missing half falls back on its own default.
	Store("CheckpointRoomX", IntValue(4));
	Store("CheckpointPositionX", FloatValue(16.0f));
	EXPECT_EQ(Describe(player->GetCheckpointRoom(false)), "4,0");
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), Describe(NVec2(16.0f, 112.0f)));
	EXPECT_EQ(Describe(player->GetCheckpointRoom(true)), "0,0");
}

TEST_F(PlayerProgress, MadSwagRaisesOnlyTheCountersTheContentCreated)
{
	Data().variables.clear();
	// Only this counter exists after the clear. It goes from 3 to 23, so 20 are added to what was
	// there and the value is not simply set.
	Store("keys", IntValue(3));
	player->MadSwag();
	GenericData keys;
	ASSERT_TRUE(Data().GetValue(NHashedString("keys"), keys));
	EXPECT_EQ(keys.data.intValue, 23);
	for (const char* absent : {"smcubes", "smcubes_total", "bgcubes"})
		EXPECT_FALSE(Data().HasValue(NHashedString(absent))) << absent;
}

TEST_F(PlayerProgress, TheEnteredCodeOutlivesAWipeOnceTheTitleScreenCodeWasEntered)
{
	struct Case
	{
		bool codeEntered;
		bool stored;
		bool afterClear;
		bool afterApply;
	};
	// After a wipe only the flag counts; once saved data is applied either one does.
	const Case cases[] = {
	    {false, false, false, false},
	    {false, true, false, true},
	    {true, false, true, true},
	    {true, true, true, true},
	};
	for (const Case& c : cases)
	{
		// The member flag and the stored value are set separately, since they come from different
		// places: the flag lives in the player, the value in the data that a wipe empties.
		player->codeEntered = c.codeEntered;
		Store("EnteredCode", BoolValue(c.stored));
		player->PostApplySerialData();
		EXPECT_EQ(player->GetEnteredCode(), c.afterApply) << c.codeEntered << c.stored;
		// The wipe follows the apply on purpose. In the second case the stored value makes the
		// answer true and the wipe makes it false again, so applying a save must not copy the
		// stored value into the flag.
		player->ClearAllData();
		EXPECT_EQ(player->GetEnteredCode(), c.afterClear) << c.codeEntered << c.stored;
	}
}

TEST_F(PlayerProgress, AppliedSavesPurchaseTheTiersTheirKeysImplyOutsideARandomizerRun)
{
	struct Case
	{
		bool randomized;
		uint32_t owned;
		bool storedTier1;
		bool tier1;
		bool tier2;
	};
	// Outside a randomizer run the master key implies tier 1 and the Styx pass tier 2. In a
	// randomizer run the keys imply nothing, and a tier already stored stays: the last case keeps
	// its tier 1 and gains no tier 2.
	const Case cases[] = {
	    {false, POWERUP_KEY_MASTER, false, true, false}, {false, POWERUP_PASS_STYX, false, false, true},
	    {false, POWERUP_NONE, true, true, false}, // never taken back here
	    {true, POWERUP_KEY_MASTER, false, false, false}, {true, POWERUP_PASS_STYX, true, true, false},
	};
	for (const Case& c : cases)
	{
		// The cases share one player, so the powerup stored by the case before has to go first, or
		// its tier would show up here.
		player->ClearAllData();
		player->GetComponent<RandomizerComponent>()->Enabled = c.randomized;
		if (c.owned != POWERUP_NONE)
			Store(PowerupValueName(c.owned).getString(), BoolValue(true));
		Store("Tier1Purchased", BoolValue(c.storedTier1));
		player->PostApplySerialData();
		GenericData tier1;
		GenericData tier2;
		// The value must exist even where the answer is no, so a missing key fails here and does
		// not pass as false.
		ASSERT_TRUE(Data().GetValue(NHashedString("Tier1Purchased"), tier1));
		ASSERT_TRUE(Data().GetValue(NHashedString("Tier2Purchased"), tier2));
		EXPECT_EQ(tier1.data.boolValue, c.tier1) << c.randomized << " " << std::hex << c.owned;
		EXPECT_EQ(tier2.data.boolValue, c.tier2) << c.randomized << " " << std::hex << c.owned;
	}
}

TEST_F(PlayerProgress, OnlyATrueBoolOwnsAPowerupAndTheJumpsFollowTheBoots)
{
	// The name carries eight hexadecimal digits with leading zeros: 0x9000a becomes 0009000a.
	EXPECT_STREQ(PowerupValueName(0x9000a).getString(), "Powerup_0009000a");

	Store(DOUBLE_JUMP, IntValue(1));
	player->SetUpPhysComp();
	EXPECT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false)) << "an integer 1 is no bool";
	EXPECT_EQ(Physics().maxJumps, 1);

	// The count starts at the old maximum of 1. Applying the save raises the maximum to 2 and
	// gives one jump back, so 1 + 1 = 2.
	Physics().jumpsLeft = 1;
	Store(DOUBLE_JUMP, BoolValue(true));
	player->PostApplySerialData();
	EXPECT_EQ(Physics().maxJumps, 2);
	EXPECT_EQ(Physics().jumpsLeft, 2) << "the jump the boots add is there at once";

	// With the maximum back at 1, the 2 jumps left are cut down to it.
	player->SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false);
	EXPECT_EQ(Physics().maxJumps, 1);
	EXPECT_EQ(Physics().jumpsLeft, 1);

	// Every grant or removal gives one jump back, never above the maximum.
	Physics().jumpsLeft = 0;
	// The mask has no part in the number of jumps, so what changes here is just the jump given
	// back: 0 becomes 1, and the removal below would make 2 but stops at the maximum of 1.
	player->SetHasPowerup(POWERUP_MASK_HIDDEN, true);
	EXPECT_EQ(Physics().jumpsLeft, 1);
	player->SetHasPowerup(POWERUP_MASK_HIDDEN, false);
	EXPECT_EQ(Physics().jumpsLeft, 1);

	player->SetHasPowerup(POWERUP_GLOVES_CLIMBING, true);
	EXPECT_TRUE(Physics().wallHugEnabled);
}

TEST_F(PlayerProgress, AllPowerupsAreEveryOneButTheGreenAndYellowAuras)
{
	// Green is granted beforehand and yellow is not, so the checks can tell "left alone" from both
	// "granted" and "taken".
	player->SetHasPowerup(POWERUP_AURA_GREEN, true);
	player->SetHasAllPowerups(true);
	for (uint32_t powerup :
	     {POWERUP_AURA_RED, POWERUP_AURA_BLUE, POWERUP_BOOTS_HIGHJUMP, POWERUP_BOOTS_DOUBLEJUMP,
	      POWERUP_BOOTS_SPIKED, POWERUP_GLOVES_CLIMBING, POWERUP_MASK_HIDDEN, POWERUP_BADGE_PASS,
	      POWERUP_SUIT_SWIMMING, POWERUP_SUIT_TOXIC, POWERUP_KEY_MASTER, POWERUP_PASS_ULV, POWERUP_PASS_STYX,
	      POWERUP_TRINKET_NECKLACE})
	{
		// Asking for the real answer keeps a course's equipment out of the result, so this reads
		// what was stored.
		EXPECT_TRUE(player->HasPowerup(powerup, true)) << std::hex << powerup;
	}
	EXPECT_TRUE(player->HasPowerup(POWERUP_AURA_GREEN, true)) << "left as it was";
	EXPECT_FALSE(player->HasPowerup(POWERUP_AURA_YELLOW, true)) << "left as it was";
	EXPECT_EQ(Physics().maxJumps, 2);

	player->SetHasAllPowerups(false);
	EXPECT_TRUE(player->HasPowerup(POWERUP_AURA_GREEN, true));
	EXPECT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true));
	EXPECT_EQ(Physics().maxJumps, 1);
}

TEST_F(PlayerProgress, ACourseEquipmentStandsInForTheOwnedPowerupsWhileItRuns)
{
	// An integer does not count as owning the boots. The player's own answer is therefore no, and
	// a yes further down can only come from the course.
	Store(DOUBLE_JUMP, IntValue(1));
	player->PostApplySerialData();
	SpeedrunComponent& speedrun = Speedrun();
	// The equipment is named by the hexadecimal digits of the powerup without leading zeros; 20002
	// is the one stored under Powerup_00020002.
	speedrun.GrantEquipment("20002");
	speedrun.SetProps(true, false, NHashedString("Gallery"));
	EXPECT_EQ(Physics().maxJumps, 2) << "entering the course re-derives the physics";
	EXPECT_TRUE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false));
	EXPECT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true))
	    << "the real answer stays the stored one";
	EXPECT_FALSE(player->HasPowerup(POWERUP_GLOVES_CLIMBING, false)) << "the course did not grant it";

	// Reads of the replaced values see the course; writes still reach the player's own values.
	GenericData read;
	ASSERT_TRUE(Data().GetValue(NHashedString(DOUBLE_JUMP), read));
	EXPECT_EQ(Describe(read), Describe(BoolValue(true)));
	EXPECT_TRUE(Data().SetValue(NHashedString(DOUBLE_JUMP), IntValue(7)));
	// Reading the map directly goes past the course's replacement and shows that the write arrived
	// in the player's own data.
	EXPECT_EQ(Describe(Data().variables[NHashedString(DOUBLE_JUMP)]), Describe(IntValue(7)));

	speedrun.SetProps(false, false, NHashedString());
	EXPECT_EQ(Physics().maxJumps, 1) << "leaving it re-derives them again";
	// The stored value is now the integer 7, still no bool, so the boots are gone once the course
	// no longer answers for them.
	EXPECT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false));
}

TEST_F(PlayerProgress, ANewGameClearsTheRunStateAndRestartsTheCourse)
{
	// Each piece of state gets a value that differs from its cleared one, so a reset that skips
	// one of them fails below.
	player->spawned = true;
	player->deathTimer = 0.5f;
	player->musicName = NString("Caves");
	player->SetSafeSpace(true);
	player->SetDeaths(4);
	Speedrun().SetProps(true, true, NHashedString("Gallery"));
	// The session number is kept because a restart must bring a new one, while the course itself
	// stays on and its clock returns to 0.
	const uint32_t session = Speedrun().sessionGUID;
	Speedrun().elapsed = 3.5f;

	player->ClearStatsForNewGame();
	EXPECT_FALSE(player->spawned);
	EXPECT_EQ(player->deathTimer, 0.0f);
	EXPECT_EQ(player->musicName, NString(""));
	EXPECT_FALSE(player->safeSpace);
	EXPECT_EQ(player->GetDeaths(), 0);
	EXPECT_TRUE(Speedrun().onCourse) << "the course is restarted in place";
	EXPECT_EQ(Speedrun().elapsed, 0.0f);
	EXPECT_NE(Speedrun().sessionGUID, session);
}
