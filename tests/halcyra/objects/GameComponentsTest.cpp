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
	    {"CoffeeComponent", "Coffee", entity.AddComponent<CoffeeComponent>(), nullptr},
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
	EXPECT_FALSE(Ticked(cases[3].tickable, 1)) << "a bullet emitter that goes leaves the tick lists";
	delete NTickableManager::Instance;
}

TEST(CoffeeComponent, ABoostRunsTwelveSecondsAndChangesNoSpeedYet)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NEntity entity;
	CoffeeComponent* coffee = entity.AddComponent<CoffeeComponent>();
	NVec3 walk(3.0f, 4.0f, 2.0f);
	coffee->ModifySpeed(walk);
	EXPECT_EQ(coffee->targetBoost, 0.0f) << "no boost running";

	coffee->Caffeinate();
	EXPECT_EQ(coffee->boostTimer, 12.0f);
	coffee->ModifySpeed(walk);
	EXPECT_EQ(coffee->targetBoost, 1.0f) << "moving while the boost runs";
	EXPECT_EQ(walk.x, 3.0f);
	EXPECT_EQ(walk.z, 2.0f) << "the boost is still 0";
	NVec3 slow(1.0f, 0.0f, 9.0f);
	coffee->ModifySpeed(slow);
	EXPECT_EQ(coffee->targetBoost, 0.0f) << "a speed of exactly 1 is standing; z does not count";

	coffee->ModifySpeed(walk);
	coffee->Decaf();
	EXPECT_EQ(coffee->boostTimer, 0.0f);
	EXPECT_EQ(coffee->targetBoost, 0.0f);
	EXPECT_EQ(coffee->boost, 0.0f);
	NCore::Instance = nullptr;
}
} // namespace
