#include "NDefaultCreationCallbacks.h"

#include "NAllegianceComponent.h"
#include "NCameraComponent.h"
#include "NCheckpointComponent.h"
#include "NCollisionComponent.h"
#include "NDataComponent.h"
#include "NEntity.h"
#include "NGUIDComponent.h"
#include "NPhysicsComponent.h"
#include "NPusherComponent.h"
#include "NSpatialComponent.h"

NUtilMap<NCreationHandler, NHashedString> NDefaultCreationCallbacks::TagMap;

namespace
{
struct TagRow
{
	const char* tag;
	NCreationHandler handler;
};

// Every engine tag; a row is listed before its class exists, so that its tag is known and
// skipped until then.
const TagRow EngineTags[] = {
    {"AI", nullptr},
    {"Allegiance", NDefaultCreationCallbacks::HandleAllegiance},
    {"Alleg", NDefaultCreationCallbacks::HandleAllegiance},
    {"Anim", nullptr},
    {"Animate", nullptr},
    {"Animation", nullptr},
    {"Audio", nullptr},
    {"Base", nullptr},
    {"Basing", nullptr},
    {"Cam", NDefaultCreationCallbacks::HandleCamera},
    {"Camera", NDefaultCreationCallbacks::HandleCamera},
    {"Check", NDefaultCreationCallbacks::HandleCheckpoint},
    {"Checkpoint", NDefaultCreationCallbacks::HandleCheckpoint},
    {"Coll", NDefaultCreationCallbacks::HandleCollision},
    {"Collision", NDefaultCreationCallbacks::HandleCollision},
    {"Collide", NDefaultCreationCallbacks::HandleCollision},
    {"Data", NDefaultCreationCallbacks::HandleData},
    {"Delete", nullptr},
    {"Deletion", nullptr},
    {"DialogConsumer", nullptr},
    {"DialogProvider", nullptr},
    {"Facing", nullptr},
    {"Frob", nullptr},
    {"GUID", NDefaultCreationCallbacks::HandleGUID},
    {"Health", nullptr},
    {"Inventory", nullptr},
    {"Knockback", nullptr},
    {"Lifetime", nullptr},
    {"Light", nullptr},
    {"Loc", nullptr},
    {"LocProxy", nullptr},
    {"Mana", nullptr},
    {"Melee", nullptr},
    {"Name", nullptr},
    {"Physics", NDefaultCreationCallbacks::HandlePhysics},
    {"Jump", NDefaultCreationCallbacks::HandlePhysics},
    {"Gravity", NDefaultCreationCallbacks::HandlePhysics},
    {"Pickup", nullptr},
    {"Popup", nullptr},
    {"Pusher", NDefaultCreationCallbacks::HandlePusher},
    {"Renderable", nullptr},
    {"Render", nullptr},
    {"Respawn", nullptr},
    {"Script", nullptr},
    {"Shadow", nullptr},
    {"Shield", nullptr},
    {"Space", NDefaultCreationCallbacks::HandleSpatial},
    {"Spatial", NDefaultCreationCallbacks::HandleSpatial},
    {"Spawn", nullptr},
    {"SPI", nullptr},
    {"Sprite", nullptr},
    {"Timer", nullptr},
    {"Walk", nullptr},
};
} // namespace

NDefinedComponent* NDefaultCreationCallbacks::DefaultCreation(NEntity* entity, NHashedString tag)
{
	TryInitMap();
	const auto* found = TagMap.find(tag);
	NCreationHandler handler = found ? found->entry.value : nullptr;
	return handler ? handler(entity) : nullptr;
}

void NDefaultCreationCallbacks::TryInitMap()
{
	if (TagMap.count > 0)
	{
		return;
	}
	for (const TagRow& row : EngineTags)
	{
		TagMap.insert(row.handler, NHashedString(row.tag, false));
	}
}

NDefinedComponent* NDefaultCreationCallbacks::HandleAllegiance(NEntity* entity)
{
	return entity->AddComponent<NAllegianceComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleCamera(NEntity* entity)
{
	return entity->AddComponent<NCameraComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleCheckpoint(NEntity* entity)
{
	return entity->AddComponent<NCheckpointComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleCollision(NEntity* entity)
{
	return entity->AddComponent<NCollisionComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleData(NEntity* entity)
{
	return entity->AddComponent<NDataComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleGUID(NEntity* entity)
{
	return entity->AddComponent<NGUIDComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandlePhysics(NEntity* entity)
{
	return entity->AddComponent<NPhysicsComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandlePusher(NEntity* entity)
{
	return entity->AddComponent<NPusherComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleSpatial(NEntity* entity)
{
	return entity->AddComponent<NSpatialComponent>();
}
