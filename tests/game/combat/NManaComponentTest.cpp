/*
 * Covers spending and refilling a mana pool, whose cooldown refuses further spending until game
 * steps have run it out.
 */
#include <limits>

#include "CombatWorld.h"
#include "NManaComponent.h"

namespace
{
class Mana : public CombatWorld
{
protected:
	NManaComponent* Pool()
	{
		NManaComponent* mana = At(NVec3(), "<Mana/>")->GetComponent<NManaComponent>();
		mana->damageCallback = Hit;
		// Running dry is therefore logged as "death".
		mana->depletedCallback = Death;
		return mana;
	}
};

TEST_F(Mana, ASpendStartsACooldownOfWholeGameStepsAndTheLastPointReportsDepletion)
{
	NManaComponent* mana = Pool();
	mana->Damage(2, NHandle());
	mana->Damage(1, NHandle());
	EXPECT_EQ(mana->mana, 1);
	EXPECT_EQ(mana->cooldownTime, 0.275f);
	Render(0.5f);
	Step(17);
	mana->Damage(1, NHandle());
	EXPECT_EQ(mana->mana, 1) << "0.265625 s is inside the cooldown";
	Step();
	// Eighteen steps of 1/64 s make 0.28125 s, past the cooldown; spending 4 from 1 stops at 0.
	mana->Damage(4, NHandle());
	EXPECT_EQ(mana->mana, 0);
	EXPECT_EQ(Reports, (std::vector<std::string>{"hit", "hit", "death"}));
	// This outlasts the cooldown again, so the refusal can only come from the empty pool.
	Step(20);
	mana->Damage(0, NHandle());
	EXPECT_EQ(Reports.size(), 3u) << "an empty pool refuses";
}

TEST_F(Mana, ACooldownThatIsNotANumberRefusesAndHealStopsAtTheMaximum)
{
	NManaComponent* mana = Pool();
	mana->cooldownTime = std::numeric_limits<float>::quiet_NaN();
	mana->Damage(1, NHandle());
	EXPECT_EQ(mana->mana, 3);
	mana->mana = 1;
	mana->Heal(5, NHandle());
	EXPECT_EQ(mana->mana, 3);
	mana->Heal(5, NHandle());
	// Lowering the maximum below the 3 held must not make healing cut the pool down.
	mana->maxMana = 2;
	mana->Heal(1, NHandle());
	EXPECT_EQ(mana->mana, 3) << "above the maximum, healing leaves it";
	EXPECT_TRUE(Reports.empty());
}
} // namespace
