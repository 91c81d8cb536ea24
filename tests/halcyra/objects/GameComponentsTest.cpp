/*
 * Checks five small things about the game's components on a bare NEntity: their names, their empty
 * save data, their place in the tick lists, and how a coffee boost starts, eases and scales a
 * walk. For the boost, Caffeinate sets the timer, ModifySpeed picks the target from timer and
 * speed and scales the vector by the present boost, and the game step moves the boost towards that
 * target. The coffee tests therefore put a local HalcyraGame in NCore::Instance and either call
 * these by hand or run the game's updates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BulletComponent.h"
#include "CoffeeComponent.h"
#include "DoorComponent.h"
#include "HalcyraGame.h"
#include "HiddenComponent.h"
#include "NEntity.h"
#include "NPCComponent.h"
#include "NTickableManager.h"
#include "PopComponent.h"

namespace
{
// Compares addresses only and never follows the pointer, so it can also be asked about a component
// that has already been removed.
bool Ticked(const NTickableBase* tickable, int list)
{
	for (const NTickableBase* entry : NTickableManager::GetInstance()->lists[list])
	{
		if (entry == tickable)
			return true;
	}
	return false;
}

// The names a save and a definition know each component by, and whether it ticks.
TEST(GameComponents, KnownByTheirClassAndSerialNames)
{
	NEntity entity;
	// A null tickable means the row makes no claim about ticking. Braced initializers run left to
	// right, so AddComponent has made the component before GetComponent looks it up in the same
	// row.
	const struct
	{
		const char* className;
		const char* tag;
		NSerialComponent* component;
		const NTickableBase* tickable;
	} cases[] = {
	    {"DoorComponent", "Door", entity.AddComponent<DoorComponent>(), nullptr},
	    {"HiddenComponent", "Hidden", entity.AddComponent<HiddenComponent>(), nullptr},
	    {"PopComponent", "Pop", entity.AddComponent<PopComponent>(), nullptr},
	    {"BulletComponent", "Bullet", entity.AddComponent<BulletComponent>(),
	     entity.GetComponent<BulletComponent>()},
	    {"NPCComponent", "NPC", entity.AddComponent<NPCComponent>(), entity.GetComponent<NPCComponent>()},
	    {"CoffeeComponent", "Coffee", entity.AddComponent<CoffeeComponent>(),
	     entity.GetComponent<CoffeeComponent>()},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.component->GetClassName(), NHashedString(c.className));
		EXPECT_EQ(c.component->GetSerialDataTag(), NHashedString(c.tag)) << c.className;
		EXPECT_TRUE(c.component->IsA(NSerialComponent::StaticGetClassName())) << c.className;
		NDefFileNode saved;
		c.component->SaveToSerialData(saved);
		EXPECT_EQ(saved.Children.count, 0u) << c.className << " saves nothing";
		if (c.tickable)
		{
			EXPECT_TRUE(Ticked(c.tickable, 1) && Ticked(c.tickable, 2))
			    << c.className << " ticks from construction";
			EXPECT_FALSE(Ticked(c.tickable, 0));
		}
	}
	entity.RemoveAllComponents();
	// Row 3 is the BulletComponent; its pointer is stale by now and serves only as an address to
	// look for.
	EXPECT_FALSE(Ticked(cases[3].tickable, 1)) << "a bullet emitter that goes leaves the tick lists";
	delete NTickableManager::Instance;
}

TEST(CoffeeComponent, ABoostRunsTwelveSecondsAndAimsAtOneWhileTheWalkIsFasterThanOne)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NEntity entity;
	CoffeeComponent* coffee = entity.AddComponent<CoffeeComponent>();
	// Its length in x and y is 5, well over the limit of 1, so whether the target rises depends on
	// the timer alone.
	NVec3 walk(3.0f, 4.0f, 2.0f);
	coffee->ModifySpeed(walk);
	EXPECT_EQ(coffee->targetBoost, 0.0f) << "no boost running";

	coffee->Caffeinate();
	EXPECT_EQ(coffee->boostTimer, 12.0f);
	coffee->ModifySpeed(walk);
	EXPECT_EQ(coffee->targetBoost, 1.0f) << "moving while the boost runs";
	EXPECT_EQ(walk.x, 3.0f);
	EXPECT_EQ(walk.z, 2.0f) << "no step has eased the boost up yet";
	// 0.36 + 0.64 gives 1, which is not faster than 1; with z counted the speed would be about 9
	// and the target would stay at 1.
	NVec3 slow(0.6f, 0.8f, 9.0f);
	coffee->ModifySpeed(slow);
	EXPECT_EQ(coffee->targetBoost, 0.0f) << "a speed of exactly 1 is standing; z does not count";

	// Brings the target back to 1, so that Decaf has a running timer and a raised target to clear.
	coffee->ModifySpeed(walk);
	coffee->Decaf();
	EXPECT_EQ(coffee->boostTimer, 0.0f);
	EXPECT_EQ(coffee->targetBoost, 0.0f);
	EXPECT_EQ(coffee->boost, 0.0f);
	NCore::Instance = nullptr;
	delete NTickableManager::Instance;
}

// The boost eases in the game's steps: it closes 0.5 of its gap a second rising and 1.5 falling,
// never more than the whole gap; render ticks leave it.
TEST(CoffeeComponent, TheBoostEasesUpSlowlyAndDownFastInGameStepsOnly)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NEntity entity;
	CoffeeComponent* coffee = entity.AddComponent<CoffeeComponent>();
	// Rising from 0 to 1 in 0.25 s adds 1 * 0.5 * 0.25 = 0.125; falling from 0.5 to 0 in 0.25 s
	// takes off 0.5 * 1.5 * 0.25 = 0.1875 and leaves 0.3125. A step of 4 s would close twice the
	// gap and is held at the target. The numbers are exact in binary, so EXPECT_EQ can compare
	// them.
	const struct
	{
		float boost, target, step, after;
	} cases[] = {
	    {0.0f, 1.0f, 0.25f, 0.125f}, {0.5f, 1.0f, 0.5f, 0.625f}, {0.0f, 1.0f, 4.0f, 1.0f},
	    {0.5f, 0.0f, 0.25f, 0.3125f}, {0.5f, 0.0f, 1.0f, 0.0f}, {0.25f, 0.25f, 0.5f, 0.25f},
	};
	for (const auto& c : cases)
	{
		// Boost, target and timer are all set anew, so no row depends on the one before.
		coffee->boost = c.boost;
		coffee->targetBoost = c.target;
		coffee->boostTimer = 1.0f;
		// Both deltas get the same value, so a difference between the two updates comes from the
		// kind of tick and not from its length.
		game.stepDelta = game.gameDelta = c.step;
		game.update_render();
		EXPECT_EQ(coffee->boost, c.boost) << "a render tick";
		EXPECT_EQ(coffee->boostTimer, 1.0f);
		game.update_game();
		EXPECT_EQ(coffee->boost, c.after) << c.boost << " to " << c.target << " in " << c.step;
		EXPECT_EQ(coffee->boostTimer, 1.0f - c.step) << "the time runs down, below 0 too";
	}
	NCore::Instance = nullptr;
	delete NTickableManager::Instance;
}

TEST(CoffeeComponent, WhenTheTimeRunsOutTheTargetDropsButTheBoostLeftStillScales)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NEntity entity;
	CoffeeComponent* coffee = entity.AddComponent<CoffeeComponent>();
	coffee->Caffeinate();
	coffee->boost = 0.5f;
	coffee->Caffeinate();
	EXPECT_EQ(coffee->boost, 0.5f) << "a second coffee keeps the boost and starts the twelve seconds again";
	// The timer is emptied by hand instead of by steps, which would also ease the boost down. The
	// walk's speed of 2 is over 1, so the target drops because of the timer, and the boost of 0.5
	// still multiplies by 1.5: 2 becomes 3 and 1 becomes 1.5.
	coffee->boostTimer = 0.0f;
	NVec3 walk(2.0f, 0.0f, 1.0f);
	coffee->ModifySpeed(walk);
	EXPECT_EQ(coffee->targetBoost, 0.0f);
	EXPECT_EQ(walk, NVec3(3.0f, 0.0f, 1.5f)) << "z scaled too";
	NCore::Instance = nullptr;
	delete NTickableManager::Instance;
}
} // namespace
