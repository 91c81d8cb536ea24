/*
 * Checks three combat rules through the components that hold them: which sides count as enemies,
 * which blow directions a shield turns, and when a collision marks an item for deletion. The first
 * two run tables of cases against direct calls. The third sends a pair of entities through the
 * game's collision handler and reads the deletion mode left on both. No game step runs in between,
 * so the mode can still be read from the entity.
 */
#include <cmath>
#include <numbers>

#include "CombatWorld.h"
#include "NAllegianceComponent.h"
#include "NCollectComponent.h"
#include "NDeleteComponent.h"
#include "NLogicCore.h"
#include "NShieldComponent.h"

namespace
{
using SidesShieldsAndCollection = CombatWorld;

TEST_F(SidesShieldsAndCollection, AMissingSideIsFriendlyAndNoEnemyAndAFreshSideIs0)
{
	NAllegianceComponent* zero = Entity()->AddComponent<NAllegianceComponent>();
	EXPECT_EQ(zero->allegiance, 0);
	NAllegianceComponent* alsoZero = Entity()->AddComponent<NAllegianceComponent>();
	NAllegianceComponent* one = Entity()->AddComponent<NAllegianceComponent>();
	one->allegiance = 1;
	const struct
	{
		NAllegianceComponent* a;
		NAllegianceComponent* b;
		bool enemy;
		bool friendly;
	} cases[] = {
	    {nullptr, nullptr, false, true}, {zero, nullptr, false, true}, {nullptr, one, false, true},
	    {zero, alsoZero, false, true},   {zero, one, true, false},     {one, zero, true, false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(NAllegianceComponent::IsEnemy(c.a, c.b), c.enemy);
		EXPECT_EQ(NAllegianceComponent::IsFriendly(c.a, c.b), c.friendly);
	}
}

TEST_F(SidesShieldsAndCollection, AShieldTurnsBlowsWithin60DegreesOfTheTurnedZAxis)
{
	// A quarter turn about Y carries the Z axis onto X, so under this rotation a blow along X
	// meets the shield head-on and one along Z is 90 degrees off.
	const NQuat facingX(NVec3(0, 1, 0), std::numbers::pi_v<float> / 2);
	// With no rotation the dot product with Z decides: 0.866 is 30 degrees off, and 0.5 is the
	// cosine of 60 degrees, so the limit itself still shields.
	const struct
	{
		NQuat rotation;
		NVec3 blow;
		bool shields;
	} cases[] = {
	    {NQuat(), NVec3(0, 0, 1), true},
	    {NQuat(), NVec3(0.5f, 0, 0.866f), true},
	    {NQuat(), NVec3(0.866f, 0, 0.5f), true},
	    {NQuat(), NVec3(1, 0, 0), false},
	    {NQuat(), NVec3(0, 0, -1), false},
	    {facingX, NVec3(1, 0, 0), true},
	    {facingX, NVec3(0, 0, 1), false},
	};
	for (const auto& c : cases)
	{
		DrivenBody* body = Body("<Spatial/><Shield/>");
		body->Spatial()->currentState.rotation = c.rotation;
		NShieldComponent* shield = body->GetComponent<NShieldComponent>();
		EXPECT_FALSE(shield->Shields(c.blow)) << "unshielded";
		shield->SetShielded(true);
		EXPECT_EQ(shield->Shields(c.blow), c.shields) << c.blow.x << " " << c.blow.z;
		EXPECT_EQ(body->Spatial()->currentState.rotation, c.rotation) << "asking changes nothing";
	}
	NShieldComponent* bodiless = Body("<Shield/>")->GetComponent<NShieldComponent>();
	bodiless->SetShielded(true);
	EXPECT_FALSE(bodiless->Shields(NVec3(0, 0, 1))) << "no spatial component, no facing to shield";
}

TEST_F(SidesShieldsAndCollection, ACollectableIsDeletedOnlyByACollectorEitherWayRound)
{
	const struct
	{
		bool collectable;
		bool collects;
		bool deleted;
	} cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
	for (const auto& c : cases)
	{
		NEntity* item = Body("<Delete/>");
		NEntity* hero = Body("<Delete/>");
		item->AddComponent<NCollectComponent>()->SetIsCollectable(c.collectable);
		hero->AddComponent<NCollectComponent>()->canCollect = c.collects;
		// The item is passed second here, while TryCollection below gets it first. The hero is
		// never made collectable, so its own mode must stay None even when it collects.
		NLogicCore::GlobalCollisionHandler(hero, item);
		EXPECT_EQ(item->GetComponent<NDeleteComponent>()->mode,
		          c.deleted ? EDeletionMode_Delete : EDeletionMode_None);
		EXPECT_EQ(hero->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None);
	}
	// Without a collect component on either side nothing is collected.
	NEntity* item = Body("<Delete/>");
	item->AddComponent<NCollectComponent>()->SetIsCollectable(true);
	// The other party has no collect component here and is missing altogether in the next call.
	NLogicCore::TryCollection(item, Body("<Delete/>"));
	NLogicCore::TryCollection(item, nullptr);
	EXPECT_EQ(item->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None);
}
} // namespace
