/*
 * Exercises damage and healing on bodies built from definitions. A test calls Damage or Heal
 * directly, or damage through a logic action, then reads the health, the remaining invulnerability
 * time and the words the callbacks logged. Game steps run the window down, while allegiance and
 * knockback components are added where a test needs to see who may hit and how the receiver is
 * pushed. The log lasts for a whole test, so tables that compare it row by row clear it first.
 */
#include <cmath>
#include <limits>

#include "CombatWorld.h"
#include "NAllegianceComponent.h"
#include "NHealthComponent.h"
#include "NKnockbackComponent.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"

namespace
{
class Health : public CombatWorld
{
protected:
	// A body with a health component that reports to the recording callbacks.
	NHealthComponent* Receiver(const std::string& components = "")
	{
		NHealthComponent* health = At(NVec3(), "<Health/>" + components)->GetComponent<NHealthComponent>();
		health->damageCallback = Hit;
		health->deathCallback = Death;
		return health;
	}
};

TEST_F(Health, AHitOpensAWindowOfWholeGameStepsThatRenderTicksDoNotShorten)
{
	// At 1/60 s a step, 16 steps make about 0.267 s and 17 about 0.283 s, so a window of 0.275 s
	// ends on the 17th.
	game.stepDelta = 1.0f / 60.0f;
	NHealthComponent* health = Receiver();
	health->Damage(1, NHandle());
	EXPECT_EQ(health->health, 2);
	EXPECT_EQ(health->invulnerableTime, 0.275f);
	EXPECT_EQ(Reports, std::vector<std::string>{"hit"});
	health->Damage(1, NHandle());
	EXPECT_EQ(health->health, 2) << "the same step";
	// Half a second of rendering is longer than the whole window, so any countdown outside the
	// game step would show here.
	Render(0.5f);
	EXPECT_EQ(health->invulnerableTime, 0.275f);
	Step(16);
	health->Damage(1, NHandle());
	EXPECT_EQ(health->health, 2) << "16 steps are not yet the window";
	Step();
	health->Damage(1, NHandle());
	EXPECT_EQ(health->health, 1) << "the 17th step closes it";
	EXPECT_EQ(Reports, (std::vector<std::string>{"hit", "hit"}));
}

TEST_F(Health, OnlyEnemiesOfAReceiverWithASideLandAndSide1GetsTheLongWindow)
{
	// Markers rather than sides: None leaves the body without an allegiance component, Gone passes
	// a null handle and creates no attacker.
	const int None = -1;
	const int Gone = -2;
	// The receiver's side decides first: 0, 2 and no side take these hits with the short window.
	// Side 1 refuses its own side and a live source without one, but accepts a null source. A
	// refused hit must leave the window at 0, or it would shield the receiver from the next real
	// one.
	const struct
	{
		int receiver;
		int source;
		bool lands;
		float window;
	} cases[] = {
	    {1, 1, false, 0.0f},          {1, 2, true, 1.0f},           {1, None, false, 0.0f},
	    {1, Gone, true, 1.0f},        {None, 1, true, 0.275f},      {0, 3, true, 0.275f},
	    {2, 0, true, 0.275f},         {None, None, true, 0.275f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "receiver " << c.receiver << " source " << c.source);
		NHealthComponent* health = Receiver();
		if (c.receiver != None)
			health->owner->AddComponent<NAllegianceComponent>()->allegiance = c.receiver;
		NHandle source;
		if (c.source != Gone)
		{
			DrivenBody* attacker = At(NVec3(), "");
			if (c.source != None)
				attacker->AddComponent<NAllegianceComponent>()->allegiance = c.source;
			// A strike names the attacking component; its entity's side is the one that counts.
			source = attacker->Spatial()->GetHandle();
		}
		health->Damage(1, source);
		EXPECT_EQ(health->health, c.lands ? 2 : 3);
		EXPECT_EQ(health->invulnerableTime, c.window);
	}
	// A source deleted before its blow lands passes as no source at all.
	NHealthComponent* health = Receiver();
	// Both bodies are on side 1, so a live attacker would be refused; the hit lands because its
	// handle no longer resolves.
	health->owner->AddComponent<NAllegianceComponent>()->allegiance = 1;
	DrivenBody* attacker = At(NVec3(), "");
	attacker->AddComponent<NAllegianceComponent>()->allegiance = 1;
	const NHandle gone = attacker->GetHandle();
	DeleteBody(attacker);
	health->Damage(1, gone);
	EXPECT_EQ(health->health, 2);
}

TEST_F(Health, TheDeathCallbackRunsAfterTheHitOnlyWhenHealthIsStill0)
{
	// Health starts at 3. Five points stop at 0 instead of -2, minus two points give 3 + 2 = 5,
	// and subtracting the smallest int must saturate at the largest, as the plain result does not
	// fit an int. A hit for 0 still opens the window and reports.
	const struct
	{
		int amount;
		bool restore;
		int health;
		std::vector<std::string> reports;
	} cases[] = {
	    {5, false, 0, {"hit", "death"}},
	    {3, false, 0, {"hit", "death"}},
	    {5, true, 3, {"hit"}},
	    {0, false, 3, {"hit"}},
	    {-2, false, 5, {"hit"}},
	    {std::numeric_limits<int>::min(), false, std::numeric_limits<int>::max(), {"hit"}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.amount);
		Reports.clear();
		NHealthComponent* health = Receiver();
		// This callback finds health at 0 and puts it back to 3, so death must be decided after
		// the callback returns, from the health it left.
		if (c.restore)
			health->damageCallback = [](NEntity* owner, NHandle) {
				Reports.push_back("hit");
				owner->GetComponent<NHealthComponent>()->health = 3;
			};
		health->Damage(c.amount, NHandle());
		EXPECT_EQ(health->health, c.health);
		EXPECT_EQ(health->invulnerableTime, 0.275f);
		EXPECT_EQ(Reports, c.reports);
	}
}

TEST_F(Health, TheDeadAndAWindowThatIsNotANumberRefuseHits)
{
	NHealthComponent* dead = Receiver();
	dead->health = 0;
	dead->Damage(1, NHandle());
	NHealthComponent* broken = Receiver();
	// Comparisons of order with NaN are false, so a check that refuses only while the time is
	// above 0 would let this hit through.
	broken->invulnerableTime = std::numeric_limits<float>::quiet_NaN();
	broken->Damage(1, NHandle());
	EXPECT_EQ(dead->health, 0);
	EXPECT_EQ(dead->invulnerableTime, 0.0f);
	EXPECT_EQ(broken->health, 3);
	EXPECT_TRUE(Reports.empty());
}

TEST_F(Health, HealRaisesUpToTheMaximumOnlyFromBelowIt)
{
	const struct
	{
		int health;
		int amount;
		int healed;
	} cases[] = {{1, 5, 3}, {1, 1, 2}, {3, 5, 3}, {4, 1, 4}, {2, -1, 1}, {0, 3, 3}};
	// The maximum is 3. Health already above it stays (4 + 1 gives 4), a negative amount lowers it
	// (2 - 1 gives 1), and healing also works from 0.
	for (const auto& c : cases)
	{
		NHealthComponent* health = Receiver();
		health->health = c.health;
		health->Heal(c.amount, NHandle());
		EXPECT_EQ(health->health, c.healed) << c.health << " + " << c.amount;
		EXPECT_EQ(health->invulnerableTime, 0.0f);
	}
	EXPECT_TRUE(Reports.empty());
}

TEST_F(Health, AHitKnocksTheReceiverAwayFromTheSourceAndTheWindowsEndLandsItOnce)
{
	// The push is 3 along the unit vector from source to receiver plus 1.5 upwards, so distance
	// does not matter: 10 units away still gives 3. In the last row both stand at one point, which
	// leaves only the upward part.
	const struct
	{
		NVec3 receiver;
		NVec3 velocity;
	} cases[] = {
	    {NVec3(10, 0, 0), NVec3(3, 0, 1.5f)},
	    {NVec3(0, -4, 0), NVec3(0, -3, 1.5f)},
	    {NVec3(0, 0, 0), NVec3(0, 0, 1.5f)},
	};
	for (const auto& c : cases)
	{
		NHealthComponent* health =
		    At(c.receiver, "<Physics/><Knockback/><Health/>")->GetComponent<NHealthComponent>();
		DrivenBody* receiver = static_cast<DrivenBody*>(health->owner);
		NKnockbackComponent* knockback = receiver->GetComponent<NKnockbackComponent>();
		health->Damage(1, At(NVec3(), "")->GetHandle());
		EXPECT_EQ(receiver->Velocity(), c.velocity);
		EXPECT_TRUE(knockback->knockedBack);
	}
	// Without a source to push away from there is no knockback.
	NHealthComponent* health = At(NVec3(), "<Physics/><Knockback/><Health/>")->GetComponent<NHealthComponent>();
	NKnockbackComponent* knockback = health->owner->GetComponent<NKnockbackComponent>();
	health->Damage(1, NHandle());
	EXPECT_FALSE(knockback->knockedBack);

	// Set by hand, because the hit without a source opened the window but knocked nobody back. At
	// 1/64 s a step, the window ends on the 18th (0.28125 s).
	knockback->knockedBack = true;
	Step(17);
	EXPECT_TRUE(knockback->knockedBack) << "0.265625 s is not yet the window";
	Step();
	EXPECT_FALSE(knockback->knockedBack);
	knockback->knockedBack = true;
	Step(4);
	EXPECT_TRUE(knockback->knockedBack) << "landed once, not at every step after";
}

TEST_F(Health, TheDamageActionHitsForTheIntegerAmountWithoutASource)
{
	// Only a whole number counts as the amount; a missing one, 1.5 and True act as 0 and still
	// report a hit. Hits is looked up in the receiver's data, where the action before it stored 1,
	// so 3 becomes 2.
	const struct
	{
		const char* line;
		int health;
	} cases[] = {
	    {"damage Self", 3}, {"Damage Self 2", 1}, {"damage Self 1.5", 3}, {"damage Self True", 3},
	    {"damage Self -1", 4}, {"damage Self Hits", 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		Reports.clear();
		// A side of its own and a knockback: the action's null source passes the one and skips the other.
		NHealthComponent* health = Receiver("<Physics/><Knockback/><Allegiance/><Data/>");
		NEntity* self = health->owner;
		NLogicCore::Action(NString("set Self Hits 1"), self->GetHandle(), NHandle());
		NLogicCore::Action(NString(c.line), self->GetHandle(), NHandle());
		EXPECT_EQ(health->health, c.health);
		EXPECT_EQ(health->invulnerableTime, 0.275f);
		EXPECT_EQ(Reports, std::vector<std::string>{"hit"});
		EXPECT_FALSE(self->GetComponent<NKnockbackComponent>()->knockedBack);
	}
	// Whoever the token names needs a health component; nothing else is hit.
	NHealthComponent* health = Receiver();
	NLogicCore::Action(NString("damage Other 1"), health->owner->GetHandle(), At(NVec3(), "")->GetHandle());
	NLogicCore::Action(NString("damage"), health->owner->GetHandle(), NHandle());
	EXPECT_EQ(health->health, 3);
}
} // namespace
