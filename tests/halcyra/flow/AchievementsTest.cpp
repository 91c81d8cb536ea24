/*
 * Tests which achievements the game grants for a given player state. A test puts values on the
 * player or its components, then Check runs the game's check and returns the names that were
 * granted, emptying the record as it reads it. The player's state is not emptied with it, so the
 * same values grant again on the next Check, and table tests clear the data between rows unless
 * the rows share it. The game and the online wrapper are reached through global instances, which
 * the fixture sets up and takes down around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoffeeComponent.h"
#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "NCollisionComponent.h"
#include "NDataComponent.h"
#include "NSteamworks.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "SpeedrunComponent.h"
#include "TestValues.h"

// The achievements granted from the player's saved values and components, read back from the
// online wrapper's record of grants.

namespace
{
// The order matters twice: the declaration test compares against it index by index, and Granted
// returns names in it, so expected lists elsewhere must follow it too.
const char* const ALL[] = {
    "ACH_GEMS_1",        "ACH_GEMS_2",         "ACH_GEMS_3",        "ACH_GEMS_4",    "ACH_GEMS_5",
    "ACH_HEARTS",        "ACH_DREAMS_1",       "ACH_DREAMS_2",      "ACH_DREAMS_3",  "ACH_DREAMS_4",
    "ACH_DREAMS_5",      "ACH_PU_AURARED",     "ACH_PU_AURABLUE",   "ACH_PU_BOOTS",  "ACH_PU_GLOVES",
    "ACH_PU_BADGE",      "ACH_PU_SNORKEL",     "ACH_PU_TOXICSUIT",  "ACH_PU_KEY",    "ACH_PU_PENDANT",
    "ACH_PU_MASK",       "ACH_PU_ULVPASS",     "ACH_PU_STYXPASS",   "ACH_DIED",      "ACH_WONGAME",
    "ACH_SECRETQUEST_1", "ACH_SECRETQUEST_2",  "ACH_SECRETQUEST_3", "ACH_PU_COFFEE", "ACH_SPEEDRUN_1",
    "ACH_SPEEDRUN_2",    "ACH_SPEEDRUN_GHOST", "ACH_WONGAME_RANDO",
};

using Names = std::vector<std::string>;

class AchievementsTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The wrapper is global and may hold grants from an earlier test. Deleting null is
		// harmless, and GetInstance supplies a new one after the reset.
		delete NSteamworks::Instance;
		NSteamworks::Instance = nullptr;
		NCore::Instance = &game;
		game.player = new Player();
		player = game.player;
		data = player->GetComponent<NDataComponent>();
		// The main campaign's prefix, without which most checks are skipped.
		game.campaignPrefix = "KRV_";
	}

	void TearDown() override
	{
		// The player goes while the global instance still points at the game. That pointer is
		// cleared afterwards because the game is a member and dies with the fixture.
		delete game.player;
		game.player = nullptr;
		NCore::Instance = nullptr;
		delete NSteamworks::Instance;
		NSteamworks::Instance = nullptr;
	}

	void Set(const char* name, const GenericData& value)
	{
		// The entry is created before its value is set. A second call for the same name replaces
		// the value, as the flag test does going from false to true.
		data->CreateMappedValue(NHashedString(name));
		data->SetValue(NHashedString(name), value);
	}

	// The granted names in the declared order; the record is emptied for the next check.
	static Names Granted()
	{
		NSteamworks* online = NSteamworks::GetInstance();
		Names granted;
		// Walking the table rather than the record makes the result independent of the order of
		// granting. A granted name missing from the table would not show up here.
		for (const char* name : ALL)
			if (online->grantedAchievements.exists(NHashedString(name)))
				granted.push_back(name);
		online->ResetAchievements();
		return granted;
	}

	Names Check(const char* scope = "")
	{
		game.CheckAchievements(scope);
		return Granted();
	}

	HalcyraGame game;
	Player* player = nullptr;
	NDataComponent* data = nullptr;
};

TEST_F(AchievementsTest, TheThirtyThreeAreDeclaredOnceInTheirOrder)
{
	game.SetUpAchievements();
	const NUtilVector<NHashedString>& declared = NSteamworks::GetInstance()->declaredAchievements;
	// Must stop the test on a mismatch, since the loop below indexes the table by the declared
	// count.
	ASSERT_EQ(declared.count, std::size(ALL));
	for (unsigned int i = 0; i < declared.count; ++i)
		EXPECT_EQ(declared[i], NHashedString(ALL[i])) << i;
}

TEST_F(AchievementsTest, CountsGrantTheirGradesAtTheirThresholds)
{
	// Grades add up: 3 of 12 gems is a quarter and gives the first two, 12 of 12 gives all five. A
	// maximum that is missing, 0 or negative grants nothing; -1 of -2 would otherwise count as a
	// half and pass the quarter's grade.
	const struct
	{
		const char* what;
		std::vector<std::pair<const char*, int>> values;
		Names granted;
	} cases[] = {
	    {"5 hearts", {{"bgcubes", 5}}, {}},
	    {"6 hearts", {{"bgcubes", 6}}, {"ACH_HEARTS"}},
	    {"a quarter of the gems", {{"smcubes_total", 3}, {"smcubes_max", 12}}, {"ACH_GEMS_1", "ACH_GEMS_2"}},
	    {"every gem",
	     {{"smcubes_total", 12}, {"smcubes_max", 12}},
	     {"ACH_GEMS_1", "ACH_GEMS_2", "ACH_GEMS_3", "ACH_GEMS_4", "ACH_GEMS_5"}},
	    {"no gem of many", {{"smcubes_total", 0}, {"smcubes_max", 12}}, {}},
	    {"gems without a maximum", {{"smcubes_total", 5}}, {}},
	    {"a maximum of 0", {{"smcubes_total", 3}, {"smcubes_max", 0}}, {}},
	    {"0 of 0", {{"smcubes_total", 0}, {"smcubes_max", 0}}, {}},
	    {"a negative maximum", {{"smcubes_total", -1}, {"smcubes_max", -2}}, {}},
	    {"3 dreams", {{"dreams", 3}}, {"ACH_DREAMS_1", "ACH_DREAMS_2"}},
	    {"9 dreams",
	     {{"dreams", 9}},
	     {"ACH_DREAMS_1", "ACH_DREAMS_2", "ACH_DREAMS_3", "ACH_DREAMS_4", "ACH_DREAMS_5"}},
	    {"no dream", {{"dreams", 0}}, {}},
	    {"a death", {{"DeathsCount", 1}}, {"ACH_DIED"}},
	    {"no death", {{"DeathsCount", 0}}, {}},
	};
	for (const auto& c : cases)
	{
		// Without this the row lacking a maximum would still find the 12 set by an earlier row.
		player->ClearAllData();
		for (const auto& [name, value] : c.values)
			Set(name, IntValue(value));
		EXPECT_EQ(Check(), c.granted) << c.what;
	}
}

TEST_F(AchievementsTest, FlagsGrantTheEndingAndTheSecretQuests)
{
	const struct
	{
		const char* flag;
		bool randomized;
		Names granted;
	} cases[] = {
	    {"wongame", false, {"ACH_WONGAME"}},      {"wongame", true, {"ACH_WONGAME", "ACH_WONGAME_RANDO"}},
	    {"clever", true, {"ACH_SECRETQUEST_1"}},  {"EnteredCode", false, {"ACH_SECRETQUEST_2"}},
	    {"smelly", false, {"ACH_SECRETQUEST_3"}},
	};
	for (const auto& c : cases)
	{
		player->ClearAllData();
		// Set on every row so that one row's mode does not reach the next. The "clever" row has it
		// on without a win, showing that the randomizer alone does not grant ACH_WONGAME_RANDO.
		player->GetComponent<RandomizerComponent>()->Enabled = c.randomized;
		// The value exists but is false, so its mere presence must not grant.
		Set(c.flag, BoolValue(false));
		EXPECT_EQ(Check(), Names{}) << c.flag << " false";
		Set(c.flag, BoolValue(true));
		EXPECT_EQ(Check(), c.granted) << c.flag;
	}
}

TEST_F(AchievementsTest, PowerupsCountAsSavedWhateverACourseLends)
{
	player->SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true);
	player->SetHasPowerup(POWERUP_TRINKET_NECKLACE, true);
	player->SetHasPowerup(POWERUP_AURA_GREEN, true);
	EXPECT_EQ(Check(), (Names{"ACH_PU_BOOTS", "ACH_PU_PENDANT"})) << "the green aura has no achievement";

	// A course that lends the mask and withholds the boots.
	SpeedrunComponent* course = player->GetComponent<SpeedrunComponent>();
	course->onCourse = true;
	course->GrantEquipment("40001");
	// Both asserts confirm that the course really changes what HasPowerup answers; otherwise the
	// unchanged grants below would prove nothing.
	ASSERT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false));
	ASSERT_TRUE(player->HasPowerup(POWERUP_MASK_HIDDEN, false));
	EXPECT_EQ(Check(), (Names{"ACH_PU_BOOTS", "ACH_PU_PENDANT"}));
	course->onCourse = false;

	player->SetHasAllPowerups(true);
	EXPECT_EQ(Check(), (Names{"ACH_PU_AURARED", "ACH_PU_AURABLUE", "ACH_PU_BOOTS", "ACH_PU_GLOVES",
	                          "ACH_PU_BADGE", "ACH_PU_SNORKEL", "ACH_PU_TOXICSUIT", "ACH_PU_KEY",
	                          "ACH_PU_PENDANT", "ACH_PU_MASK", "ACH_PU_ULVPASS", "ACH_PU_STYXPASS"}));
}

TEST_F(AchievementsTest, CoursesAndTheBoostGrantFromTheirComponents)
{
	SpeedrunComponent* speedrun = player->GetComponent<SpeedrunComponent>();
	const char* courses[] = {"Course A", "Course B", "Course C", "Course D", "Course E"};
	for (int count = 1; count <= 5; ++count)
	{
		// A default result is enough, as the count of distinct course names decides: one to four
		// give the first grade, the fifth adds the second.
		speedrun->results.insert(SpeedrunResult(), NHashedString(courses[count - 1]));
		EXPECT_EQ(Check(), (count < 5 ? Names{"ACH_SPEEDRUN_1"} : Names{"ACH_SPEEDRUN_1", "ACH_SPEEDRUN_2"}))
		    << count;
	}
	// Removes the speedrun grants so that the boost is checked alone.
	speedrun->results.clear();
	CoffeeComponent* coffee = player->GetComponent<CoffeeComponent>();
	coffee->boostTimer = 0.0f;
	EXPECT_EQ(Check(), Names{});
	coffee->boostTimer = 0.5f;
	EXPECT_EQ(Check(), Names{"ACH_PU_COFFEE"});
}

// Outside the main campaign only the secret code counts, and only when the caller asks for any
// campaign; the main campaign's prefix is compared exactly.
TEST_F(AchievementsTest, OtherCampaignsGrantTheSecretCodeThroughAnyCampaignOnly)
{
	// Set once and kept for every row, so only the prefix and the scope differ between them.
	Set("bgcubes", IntValue(6));
	Set("DeathsCount", IntValue(2));
	Set("EnteredCode", BoolValue(true));
	Set("wongame", BoolValue(true));
	player->GetComponent<SpeedrunComponent>()->results.insert(SpeedrunResult(), NHashedString("Course A"));
	player->GetComponent<CoffeeComponent>()->boostTimer = 1.0f;
	const Names mainCampaign{"ACH_HEARTS",        "ACH_DIED",      "ACH_WONGAME",
	                         "ACH_SECRETQUEST_2", "ACH_PU_COFFEE", "ACH_SPEEDRUN_1"};
	// The scope word is matched whatever its case but must be whole, so "Any" grants nothing.
	// "krv_" counts as another campaign.
	const struct
	{
		const char* prefix;
		const char* scope;
		Names granted;
	} cases[] = {
	    {"KRV_", "", mainCampaign},
	    {"KRV_", "AnyCampaign", mainCampaign},
	    {"ABC_", "", {}},
	    {"ABC_", "AnyCampaign", {"ACH_SECRETQUEST_2"}},
	    {"ABC_", "anycampaign", {"ACH_SECRETQUEST_2"}},
	    {"ABC_", "Any", {}},
	    {"krv_", "", {}},
	    {"", "ANYCAMPAIGN", {"ACH_SECRETQUEST_2"}},
	};
	for (const auto& c : cases)
	{
		game.campaignPrefix = c.prefix;
		EXPECT_EQ(Check(c.scope), c.granted) << "'" << c.prefix << "' '" << c.scope << "'";
	}
}

TEST_F(AchievementsTest, WithoutPlayerOrDataNothingIsGrantedAndNothingFails)
{
	Set("bgcubes", IntValue(6));
	Player* kept = game.player;
	game.player = nullptr;
	EXPECT_EQ(Check("AnyCampaign"), Names{});
	// Put back so that TearDown deletes it. The check after it shows that the value was there all
	// along and only the player was missing.
	game.player = kept;
	EXPECT_EQ(Check(), Names{"ACH_HEARTS"});
}
// Asked by the logic layer, the best-time question runs the checks whatever it answers, with or
// without a course to ask.
TEST_F(AchievementsTest, TheBestTimeQuestionChecksTheAchievementsWithOrWithoutACourse)
{
	// A player with its data alone.
	Player* bare = new Player();
	// The primitives are deleted while the collision component can still be reached. The two
	// pointers are then cleared, since their components are no longer on the player.
	bare->collisionComp->DeletePrimitives();
	bare->RemoveAllComponents();
	bare->renderableComp = nullptr;
	bare->collisionComp = nullptr;
	NDataComponent* bareData = bare->AddComponent<NDataComponent>();
	bareData->CreateMappedValue(NHashedString("DeathsCount"));
	bareData->SetValue(NHashedString("DeathsCount"), IntValue(1));

	Set("bgcubes", IntValue(6));
	// Called only to empty the record, so the next list holds just what the question granted.
	Granted();
	EXPECT_FALSE(game.HACK_IsSpeedrunBest()) << "no run finished";
	EXPECT_EQ(Granted(), Names{"ACH_HEARTS"});

	Player* kept = game.player;
	// The bare player has no speedrun component to ask. Its own death count grants ACH_DIED, and
	// the other player's hearts no longer count.
	game.player = bare;
	EXPECT_FALSE(game.HACK_IsSpeedrunBest());
	EXPECT_EQ(Granted(), Names{"ACH_DIED"});
	// Restored before the delete, so the game never holds a deleted player and TearDown frees the
	// right one.
	game.player = kept;
	delete bare;
}
} // namespace
