/*
 * Turns the player's progress into achievement grants. SetUpAchievements registers the names;
 * CheckAchievements later runs one small check per subject, each reading its values and passing
 * what holds to Grant. The secret code is looked at first, apart from the campaign; the rest runs
 * only in the main campaign and with a player present.
 */
#include "HalcyraGame.h"

#include "CoffeeComponent.h"
#include "HalcPowerups.h"
#include "NDataComponent.h"
#include "NSteamworks.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "SpeedrunComponent.h"

// The achievements, granted from the player's saved progress. The game keeps no state: every
// check asks again for everything that holds, and a repeated grant is harmless.

namespace
{
// SetUpAchievements registers from this list alone. The names granted further down all stand in
// it, and a new one has to be added here as well.
const char* const ACHIEVEMENTS[] = {
    "ACH_GEMS_1",        "ACH_GEMS_2",         "ACH_GEMS_3",        "ACH_GEMS_4",    "ACH_GEMS_5",
    "ACH_HEARTS",        "ACH_DREAMS_1",       "ACH_DREAMS_2",      "ACH_DREAMS_3",  "ACH_DREAMS_4",
    "ACH_DREAMS_5",      "ACH_PU_AURARED",     "ACH_PU_AURABLUE",   "ACH_PU_BOOTS",  "ACH_PU_GLOVES",
    "ACH_PU_BADGE",      "ACH_PU_SNORKEL",     "ACH_PU_TOXICSUIT",  "ACH_PU_KEY",    "ACH_PU_PENDANT",
    "ACH_PU_MASK",       "ACH_PU_ULVPASS",     "ACH_PU_STYXPASS",   "ACH_DIED",      "ACH_WONGAME",
    "ACH_SECRETQUEST_1", "ACH_SECRETQUEST_2",  "ACH_SECRETQUEST_3", "ACH_PU_COFFEE", "ACH_SPEEDRUN_1",
    "ACH_SPEEDRUN_2",    "ACH_SPEEDRUN_GHOST", "ACH_WONGAME_RANDO",
};

// The campaign whose progress counts for all but the secret code.
const char* const MAIN_CAMPAIGN_PREFIX = "KRV_";

void Grant(const NHashedString& achievement)
{
	NSteamworks::GetInstance()->SetAchievement(achievement);
}

// A value the player does not have counts as false; the order of the two tests keeps an unfilled
// value from being read.
bool FlagSet(NDataComponent& data, const NHashedString& name)
{
	GenericData value;
	return data.GetValue(name, value) && value.data.boolValue;
}

// Collected over existing gems. Without a positive maximum nothing is decided: a ratio of zero
// or more over zero is no fraction of anything.
void CheckGems(NDataComponent& data)
{
	static const NHashedString total("smcubes_total");
	static const NHashedString max("smcubes_max");
	static const NHashedString grades[] = {NHashedString("ACH_GEMS_1"), NHashedString("ACH_GEMS_2"),
	                                       NHashedString("ACH_GEMS_3"), NHashedString("ACH_GEMS_4"),
	                                       NHashedString("ACH_GEMS_5")};
	// Compared with a strict greater-than, so the first grade needs at least one gem, and limits
	// just under the quarters let an exact quarter through. With 1 gem of 4 the ratio 0.25 passes
	// 0.0 and 0.2499, which gives two grades; 4 of 4 passes all five.
	static const float thresholds[] = {0.0f, 0.2499f, 0.4999f, 0.7499f, 0.9999f};
	GenericData collected;
	GenericData existing;
	// The maximum is tested last, after both reads have succeeded, and it guards the division
	// below.
	if (!data.GetValue(total, collected) || !data.GetValue(max, existing) || existing.data.intValue <= 0)
	{
		return;
	}
	const float ratio = (float)collected.data.intValue / (float)existing.data.intValue;
	for (int grade = 0; grade < 5; ++grade)
	{
		if (ratio > thresholds[grade])
			Grant(grades[grade]);
	}
}

void CheckHearts(NDataComponent& data)
{
	static const NHashedString hearts("bgcubes");
	static const NHashedString achievement("ACH_HEARTS");
	GenericData value;
	// More than 5 means the sixth one brings the grant.
	if (data.GetValue(hearts, value) && value.data.intValue > 5)
		Grant(achievement);
}

// Each grade only after the one before it.
void CheckDreams(NDataComponent& data)
{
	static const NHashedString dreams("dreams");
	static const NHashedString grades[] = {NHashedString("ACH_DREAMS_1"), NHashedString("ACH_DREAMS_2"),
	                                       NHashedString("ACH_DREAMS_3"), NHashedString("ACH_DREAMS_4"),
	                                       NHashedString("ACH_DREAMS_5")};
	GenericData value;
	if (!data.GetValue(dreams, value))
		return;
	// Grades fall due at 1, 3, 5, 7 and 9 dreams. With 5 dreams the tests 5 > 0, 5 > 2 and 5 > 4
	// hold and 5 > 6 ends the loop, so three grades are granted.
	for (int grade = 0; grade < 5 && value.data.intValue > grade * 2; ++grade)
		Grant(grades[grade]);
}

// What the player owns in its save, whatever a running course lends or withholds.
void CheckPowerups(Player& player)
{
	// Each row pairs one power-up with its achievement; a further pair needs only a new row, plus
	// its name in the list at the top.
	static const struct
	{
		uint32_t powerup;
		NHashedString achievement;
	} rows[] = {
	    {POWERUP_AURA_RED, NHashedString("ACH_PU_AURARED")},
	    {POWERUP_AURA_BLUE, NHashedString("ACH_PU_AURABLUE")},
	    {POWERUP_BOOTS_DOUBLEJUMP, NHashedString("ACH_PU_BOOTS")},
	    {POWERUP_GLOVES_CLIMBING, NHashedString("ACH_PU_GLOVES")},
	    {POWERUP_BADGE_PASS, NHashedString("ACH_PU_BADGE")},
	    {POWERUP_SUIT_SWIMMING, NHashedString("ACH_PU_SNORKEL")},
	    {POWERUP_SUIT_TOXIC, NHashedString("ACH_PU_TOXICSUIT")},
	    {POWERUP_KEY_MASTER, NHashedString("ACH_PU_KEY")},
	    {POWERUP_TRINKET_NECKLACE, NHashedString("ACH_PU_PENDANT")},
	    {POWERUP_MASK_HIDDEN, NHashedString("ACH_PU_MASK")},
	    {POWERUP_PASS_ULV, NHashedString("ACH_PU_ULVPASS")},
	    {POWERUP_PASS_STYX, NHashedString("ACH_PU_STYXPASS")},
	};
	for (const auto& row : rows)
	{
		if (player.HasPowerup(row.powerup, true))
			Grant(row.achievement);
	}
}

// The death grant stands on its own, while the randomized win is reached only through the plain
// win, so whoever gets the second has been granted the first too.
void CheckDeathAndEnding(Player& player, NDataComponent& data)
{
	static const NHashedString deaths("DeathsCount");
	static const NHashedString wonGame("wongame");
	static const NHashedString died("ACH_DIED");
	static const NHashedString won("ACH_WONGAME");
	static const NHashedString wonRandomized("ACH_WONGAME_RANDO");
	GenericData value;
	if (data.GetValue(deaths, value) && value.data.intValue > 0)
		Grant(died);
	if (!FlagSet(data, wonGame))
		return;
	Grant(won);
	// The randomizer is asked as it stands at the time of the check: the component must be there
	// and enabled, not merely have been so earlier.
	const RandomizerComponent* randomizer = Resolve<RandomizerComponent>(&player);
	if (randomizer && randomizer->Enabled)
		Grant(wonRandomized);
}

void CheckSecretQuests(NDataComponent& data)
{
	static const struct
	{
		NHashedString flag;
		NHashedString achievement;
	} quests[] = {
	    {NHashedString("clever"), NHashedString("ACH_SECRETQUEST_1")},
	    {NHashedString("EnteredCode"), NHashedString("ACH_SECRETQUEST_2")},
	    {NHashedString("smelly"), NHashedString("ACH_SECRETQUEST_3")},
	};
	// A quest whose flag is missing is passed over like one whose flag is false, and the others
	// are still checked.
	for (const auto& quest : quests)
	{
		if (FlagSet(data, quest.flag))
			Grant(quest.achievement);
	}
}

void CheckCourses(Player& player)
{
	static const NHashedString first("ACH_SPEEDRUN_1");
	static const NHashedString many("ACH_SPEEDRUN_2");
	const SpeedrunComponent* speedrun = Resolve<SpeedrunComponent>(&player);
	// No component counts as no results. One result brings the first grant, and the fifth brings
	// the second.
	const unsigned int courses = speedrun ? speedrun->results.count : 0;
	if (courses >= 1)
		Grant(first);
	if (courses > 4)
		Grant(many);
}

void CheckCoffee(Player& player)
{
	static const NHashedString achievement("ACH_PU_COFFEE");
	const CoffeeComponent* coffee = Resolve<CoffeeComponent>(&player);
	// Looks at the running boost timer rather than a stored value, so a check made after the boost
	// has run out grants nothing.
	if (coffee && coffee->boostTimer > 0.0f)
		Grant(achievement);
}
} // namespace

void HalcyraGame::SetUpAchievements()
{
	NBaseGame::SetUpAchievements();
	NSteamworks* online = NSteamworks::GetInstance();
	for (const char* achievement : ACHIEVEMENTS)
		online->AddAchievement(NHashedString(achievement));
}

void HalcyraGame::CheckAchievements(const NString& scope)
{
	static const NHashedString enteredCode("EnteredCode");
	static const NHashedString secretCode("ACH_SECRETQUEST_2");
	NDataComponent* data = player ? player->GetComponent<NDataComponent>() : nullptr;
	// Stands before the campaign test, so the code can count in other campaigns too. In the main
	// campaign CheckSecretQuests asks for the same flag again, whatever the scope.
	if ((scope ^ "AnyCampaign") && data && FlagSet(*data, enteredCode))
	{
		Grant(secretCode);
	}
	// Past this point the player is known to exist, which the checks taking a reference rely on.
	if (campaignPrefix != MAIN_CAMPAIGN_PREFIX || !player)
	{
		return;
	}
	if (data)
	{
		CheckGems(*data);
		CheckHearts(*data);
		CheckDreams(*data);
		CheckPowerups(*player);
		CheckDeathAndEnding(*player, *data);
		CheckSecretQuests(*data);
	}
	// Courses and coffee are read from their own components, so they are checked even when the
	// player has no data component.
	CheckCourses(*player);
	CheckCoffee(*player);
}
