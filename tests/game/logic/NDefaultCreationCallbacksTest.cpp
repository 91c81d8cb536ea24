/*
 * Checks the engine's creation callback, which turns a definition tag into a component on an
 * entity. A table pairs each tag with its expected class. One test creates every component from
 * two spellings of its tag, and the other checks that unknown tags leave both the entity and the
 * tag map alone. Entities come from DefinitionWorld, which deletes them after the test.
 */
#include <string>

#include "DefinitionWorld.h"
#include "NAllegianceComponent.h"
#include "NCheckpointComponent.h"
#include "NDataComponent.h"
#include "NDefaultCreationCallbacks.h"
#include "NGUIDComponent.h"

namespace
{
using DefaultCreationCallbacks = DefinitionWorld;

// The engine's tags, each with the class it makes, or null while that class is not part of the
// engine: the tag is known, and resolves to nothing.
struct TagCase
{
	const char* tag;
	const char* className;
};

// Several tags may lead to one class: Physics, Jump and Gravity all make NPhysicsComponent. The 53
// rows have distinct tags and must match the engine's map one for one.
const TagCase EngineTags[] = {
    {"AI", "NAIComponent"},
    {"Allegiance", "NAllegianceComponent"},
    {"Alleg", "NAllegianceComponent"},
    {"Anim", "NAnimComponent"},
    {"Animate", "NAnimComponent"},
    {"Animation", "NAnimComponent"},
    {"Audio", "NAudioComponent"},
    {"Base", "NBasingComponent"},
    {"Basing", "NBasingComponent"},
    {"Cam", "NCameraComponent"},
    {"Camera", "NCameraComponent"},
    {"Check", "NCheckpointComponent"},
    {"Checkpoint", "NCheckpointComponent"},
    {"Coll", "NCollisionComponent"},
    {"Collision", "NCollisionComponent"},
    {"Collide", "NCollisionComponent"},
    {"Data", "NDataComponent"},
    {"Delete", "NDeleteComponent"},
    {"Deletion", "NDeleteComponent"},
    {"DialogConsumer", "NDialogConsumerComponent"},
    {"DialogProvider", "NDialogProviderComponent"},
    {"Facing", "NFacingComponent"},
    {"Frob", "NFrobComponent"},
    {"GUID", "NGUIDComponent"},
    {"Health", "NHealthComponent"},
    {"Inventory", "NInventoryComponent"},
    {"Knockback", "NKnockbackComponent"},
    {"Lifetime", "NLifetimeComponent"},
    {"Light", "NLightComponent"},
    {"Loc", "NLocProxyComponent"},
    {"LocProxy", "NLocProxyComponent"},
    {"Mana", "NManaComponent"},
    {"Melee", "NMeleeComponent"},
    {"Name", "NNameComponent"},
    {"Physics", "NPhysicsComponent"},
    {"Jump", "NPhysicsComponent"},
    {"Gravity", "NPhysicsComponent"},
    {"Pickup", "NPickupComponent"},
    {"Popup", "NPopupComponent"},
    {"Pusher", "NPusherComponent"},
    {"Renderable", "NRenderableComponent"},
    {"Render", "NRenderableComponent"},
    {"Respawn", "NRespawnComponent"},
    {"Script", "NScriptComponent"},
    {"Shadow", "NShadowComponent"},
    {"Shield", "NShieldComponent"},
    {"Space", "NSpatialComponent"},
    {"Spatial", "NSpatialComponent"},
    {"Spawn", "NSpawnComponent"},
    {"SPI", "NSPIComponent"},
    {"Sprite", "NSpriteComponent"},
    {"Timer", "NTimerComponent"},
    {"Walk", "NWalkComponent"},
};

std::string Upper(const char* text)
{
	std::string upper(text);
	for (char& c : upper)
	{
		// The cast to unsigned char matters because toupper is undefined for negative values other
		// than EOF, and plain char may be signed.
		c = (char)toupper((unsigned char)c);
	}
	return upper;
}

TEST_F(DefaultCreationCallbacks, EveryEngineTagIsKnownInAnyCaseAndMakesItsClass)
{
	NDefaultCreationCallbacks::TryInitMap();
	// The count together with the exists check on each row proves that map and table hold the same
	// tags. A tag added to the engine needs a new row here and a higher count in both tests.
	EXPECT_EQ(NDefaultCreationCallbacks::TagMap.count, 53u);
	for (const TagCase& c : EngineTags)
	{
		EXPECT_TRUE(NDefaultCreationCallbacks::TagMap.exists(NHashedString(c.tag))) << c.tag;
		for (const std::string& spelling : {std::string(c.tag), Upper(c.tag)})
		{
			// Each spelling gets a new entity, so the component found must have been made by this
			// call and the total of one below is exact.
			NEntity* entity = Entity();
			NDefinedComponent* made =
			    NDefaultCreationCallbacks::DefaultCreation(entity, NHashedString(spelling.c_str()));
			if (!c.className)
			{
				EXPECT_EQ(made, nullptr) << spelling;
				EXPECT_EQ(entity->GetAllComponents().count, 0u) << spelling;
				continue;
			}
			ASSERT_NE(made, nullptr) << spelling;
			EXPECT_EQ(made->GetClassName(), NHashedString(c.className)) << spelling;
			EXPECT_EQ(made->owner, entity);
			// Asked again, the handler answers the same component.
			EXPECT_EQ(NDefaultCreationCallbacks::DefaultCreation(entity, NHashedString(c.tag)), made)
			    << c.tag;
			EXPECT_EQ(entity->GetAllComponents().count, 1u) << spelling;
		}
	}
}

TEST_F(DefaultCreationCallbacks, TagsOutsideTheEngineTableAnswerNull)
{
	NEntity* entity = Entity();
	// These include a class name used as a tag, and Event and Datum, which are elements inside
	// Data and not components of their own.
	for (const char* tag : {"Collect", "Door", "Event", "Datum", "NDataComponent", ""})
	{
		EXPECT_EQ(NDefaultCreationCallbacks::DefaultCreation(entity, NHashedString(tag)), nullptr) << tag;
	}
	EXPECT_EQ(entity->GetAllComponents().count, 0u);
	// Looking up an unknown tag must not add it to the map. This test never calls TryInitMap, so
	// when run alone it also relies on DefaultCreation to fill the map.
	EXPECT_EQ(NDefaultCreationCallbacks::TagMap.count, 53u);
}
} // namespace
