/*
 * Checks what a family of component classes has in common, then how definition nodes reach them.
 * The first test walks a table of classes: it adds one component to an entity, checks its names,
 * bases and lookup, gives it an event through a definition node, fires that event and saves the
 * component. The second builds one body from five nodes under differing tags and reads the merged
 * result from its spatial and collision components. Both lean on MovementWorld for entities,
 * definition texts and the recording action.
 */
#include <string>

#include "DefinitionXml.h"
#include "MovementWorld.h"
#include "NAIComponent.h"
#include "NAllegianceComponent.h"
#include "NAudioComponent.h"
#include "NBasingComponent.h"
#include "NCollectComponent.h"
#include "NDeleteComponent.h"
#include "NHealthComponent.h"
#include "NInventoryComponent.h"
#include "NKnockbackComponent.h"
#include "NLifetimeComponent.h"
#include "NManaComponent.h"
#include "NMeleeComponent.h"
#include "NNameComponent.h"
#include "NPhysicsComponent.h"
#include "NPickupComponent.h"
#include "NPusherComponent.h"
#include "NRenderableComponent.h"
#include "NShieldComponent.h"
#include "NWalkComponent.h"
#include "TestActions.h"

namespace
{
using ComponentFamily = MovementWorld;

struct Member
{
	const char* className;
	const char* serialTag;
	// Returns the shared base type, so that adders for unrelated classes fit one function pointer
	// type.
	NSerialComponent* (*add)(NEntity*);
};

// Turns a compile-time class into a plain function, which lets the table choose the class while
// the loop runs.
template <typename T> NSerialComponent* Add(NEntity* entity)
{
	return entity->AddComponent<T>();
}

const Member Members[] = {
    {"NSpatialComponent", "Spatial", Add<NSpatialComponent>},
    {"NCollisionComponent", "Collision", Add<NCollisionComponent>},
    {"NPusherComponent", "Pusher", Add<NPusherComponent>},
    {"NPhysicsComponent", "Physics", Add<NPhysicsComponent>},
    {"NBasingComponent", "Basing", Add<NBasingComponent>},
    {"NDeleteComponent", "Delete", Add<NDeleteComponent>},
    {"NRenderableComponent", "Renderable", Add<NRenderableComponent>},
    {"NLifetimeComponent", "Lifetime", Add<NLifetimeComponent>},
    {"NNameComponent", "Name", Add<NNameComponent>},
    {"NAllegianceComponent", "Allegiance", Add<NAllegianceComponent>},
    {"NShieldComponent", "Shield", Add<NShieldComponent>},
    {"NCollectComponent", "Collect", Add<NCollectComponent>},
    {"NKnockbackComponent", "Knockback", Add<NKnockbackComponent>},
    {"NHealthComponent", "Health", Add<NHealthComponent>},
    {"NManaComponent", "Mana", Add<NManaComponent>},
    {"NAIComponent", "AI", Add<NAIComponent>},
    {"NWalkComponent", "Walk", Add<NWalkComponent>},
    {"NPickupComponent", "Pickup", Add<NPickupComponent>},
    {"NInventoryComponent", "Inventory", Add<NInventoryComponent>},
    {"NAudioComponent", "Audio", Add<NAudioComponent>},
    {"NMeleeComponent", "Melee", Add<NMeleeComponent>},
};
} // namespace

TEST_F(ComponentFamily, MembersAnswerTheSavedComponentChainAloneKeepEventsAndSaveNothing)
{
	for (const Member& member : Members)
	{
		NEntity* entity = Entity();
		NSerialComponent* component = member.add(entity);
		// The class name is expected in lower case, so NAIComponent must report the hash of
		// "naicomponent", while the serial tag is hashed as written.
		const NString lowered = NString(member.className).GetLower();
		EXPECT_EQ(component->GetClassName(), NHashedString(lowered.GetText())) << member.className;
		EXPECT_EQ(component->GetSerialDataTag(), NHashedString(member.serialTag)) << member.className;
		for (const char* name : {member.className, "NSerialComponent", "NDefinedComponent", "NComponent", "NRTTIBase"})
		{
			EXPECT_TRUE(component->IsA(NHashedString(name))) << member.className << " " << name;
		}
		// Second bases do not answer.
		for (const char* name : {"NTickableGameFixed", "NShaderParamInformant", "NCollisionInterfaceController",
		                         "NEntity", "NGUIDComponent"})
		{
			EXPECT_FALSE(component->IsA(NHashedString(name))) << member.className << " " << name;
		}
		// A lookup by the base type has to find the component just added, so the entity must not
		// hold another serial component ahead of it.
		EXPECT_EQ(entity->GetComponent<NSerialComponent>(), component) << member.className;

		// The base reading comes first: events are kept whatever else the node holds.
		component->ApplyDefinitionData(
		    DefinitionXml(("<Node>" + MovementWorld::Recording("Poke", member.serialTag) + "</Node>").c_str()));
		// Cleared after the definition is applied, so that only what the event itself records is
		// compared.
		TestActions::Reset();
		// The event was defined as "Poke" and is fired as "poke", so its name must match in either
		// case. For the Spatial row the expected line is "record|Spatial".
		component->RunEvent(NHashedString("poke"), component->GetHandle(), NHandle());
		EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{std::string("record|") + member.serialTag});

		// The component holds an event by now, yet saving it must add no child node.
		NDefFileNode saved;
		component->SaveToSerialData(saved);
		EXPECT_EQ(saved.Children.count, 0u) << member.className;
	}
}

TEST_F(ComponentFamily, NodesOfEveryTagOfAClassReachOneComponentInFileOrder)
{
	// Five nodes must end in two components. X=2 comes from Space and Y=3 from Spatial, so an axis
	// left out keeps its earlier value. Sweep goes from 6 to 2 because the later node wins, and
	// the untyped Primitive sets the filter of the box made by the node before it.
	DrivenBody* body = Body("<Space><Position><Vector X=\"2\"/></Position></Space>"
	                        "<Coll Sweep=\"6\"/>"
	                        "<Spatial><Position><Vector Y=\"3\"/></Position></Spatial>"
	                        "<Collide Blocker=\"true\" Sweep=\"2\"><Primitive Type=\"Box\"/></Collide>"
	                        "<Collision><Primitive Filter=\"8\"/></Collision>");
	EXPECT_EQ(body->GetAllComponents().count, 2u);
	EXPECT_EQ(body->Position(), NVec3(2, 3, 0));
	NCollisionComponent* collision = body->Collision();
	EXPECT_EQ(collision->sweepMask, 2u);
	EXPECT_TRUE(collision->blocker);
	ASSERT_NE(body->Main(), nullptr);
	EXPECT_EQ(body->Main()->GetCollisionFilterType(), 8u);
	EXPECT_EQ(body->Main()->GetController(), static_cast<NCollisionInterfaceController*>(body->Spatial()));
}
