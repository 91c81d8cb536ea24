/*
 * Checks the facing component's defaults and how lights enter and leave the light manager's list.
 * A light looks for the manager among the game's persistent entities by name, so File decides what
 * it finds: a real manager, an entity of another class, or nothing. The managers are locals of the
 * tests and must be unfiled before they go.
 */
#include <memory>

#include "InteractionWorld.h"
#include "NFacingComponent.h"
#include "NLightComponent.h"
#include "NLightMgr.h"

namespace
{
class LightAndFacing : public InteractionWorld
{
protected:
	~LightAndFacing() override { game.persistentEntities.remove(LightManager); }

	// Files the entity as the light manager (null leaves no manager at all).
	void File(NEntity* manager)
	{
		game.persistentEntities.remove(LightManager);
		if (manager != nullptr)
		{
			game.persistentEntities.insert(manager, LightManager);
		}
	}

	const NHashedString LightManager{"Light Manager"};
};

TEST_F(LightAndFacing, FacingStartsAtNeitherWayAndSavesNothing)
{
	NFacingComponent* facing = Body("<Facing/>")->GetComponent<NFacingComponent>();
	ASSERT_NE(facing, nullptr);
	EXPECT_EQ(facing->facing, 0);
	EXPECT_EQ(facing->GetSerialDataTag(), NHashedString("Facing"));
	NDefFileNode node;
	facing->SaveToSerialData(node);
	EXPECT_EQ(node.Children.count, 0u);
}

TEST_F(LightAndFacing, LightsJoinTheManagerInOrderAndLeaveItWhenDestroyed)
{
	NLightMgr manager;
	File(&manager);
	DrivenBody* first = Body("<Light/>");
	DrivenBody* second = Body("<Light/>");
	NLightComponent* firstLight = first->GetComponent<NLightComponent>();
	NLightComponent* secondLight = second->GetComponent<NLightComponent>();
	ASSERT_EQ(manager.lights.count, 2u);
	EXPECT_EQ(manager.lights[0], firstLight);
	EXPECT_EQ(manager.lights[1], secondLight);
	const float params[NLightComponent::PARAM_COUNT] = {24, 1, 1, 1, 1};
	for (int i = 0; i < NLightComponent::PARAM_COUNT; ++i)
	{
		EXPECT_EQ(firstLight->lightParams[i], params[i]);
	}
	// Adding a second light returns the existing one, so the manager must not list it twice.
	EXPECT_EQ(first->AddComponent<NLightComponent>(), firstLight) << "the tag keeps the light it has";
	EXPECT_EQ(manager.lights.count, 2u);
	DeleteBody(first);
	ASSERT_EQ(manager.lights.count, 1u);
	EXPECT_EQ(manager.lights[0], secondLight);
	// The second body outlives this test's local manager, so its light must not find the manager
	// when it is destroyed later.
	File(nullptr);
}

// A light made or destroyed without a manager, or with an entity of another class in its place,
// touches nothing.
TEST_F(LightAndFacing, WithoutAManagerALightIsOnlyAMarker)
{
	NLightMgr manager;
	NEntity stranger;
	File(&stranger);
	DrivenBody* light = Body("<Light/>");
	ASSERT_NE(light->GetComponent<NLightComponent>(), nullptr);
	File(nullptr);
	DeleteBody(light);
	EXPECT_EQ(game.persistentEntities.find(LightManager), nullptr) << "looking for the manager files nothing";
	File(&manager);
	// Made while the manager is in place, then destroyed while another entity stands there, so its
	// entry stays listed.
	DrivenBody* kept = Body("<Light/>");
	File(&stranger);
	DeleteBody(kept);
	EXPECT_EQ(manager.lights.count, 1u) << "the manager out of reach keeps what it had";
	// The entry left behind points to a destroyed light, so it is dropped before the manager
	// itself goes.
	manager.lights.clear();
	File(nullptr);
}
} // namespace
