/*
 * Turns a tag of a definition file into a component on the entity being built. HalcyraGame
 * registers ExtendedCreation with the definition applicator in preinit. Each call makes sure that
 * TagMap holds the rows of GameTags, looks the tag up and lets the handler found add its
 * component.
 */
#include "HalcyraCreationCallbacks.h"

#include "AnaglyphComponent.h"
#include "BulletComponent.h"
#include "DebugStartComponent.h"
#include "DoorComponent.h"
#include "GroupComponent.h"
#include "HiddenComponent.h"
#include "NEntity.h"
#include "NNamedHandlers.h"
#include "NPCComponent.h"
#include "PopComponent.h"
#include "PowerupComponent.h"
#include "SpeedrunComponent.h"
#include "TeleportComponent.h"

// Starts empty and is filled at the first lookup, not during static initialisation.
NUtilMap<NCreationHandler, NHashedString> HalcyraCreationCallbacks::TagMap;

namespace
{
// A new tag needs a row here and a handler declared in the class; the lookup itself stays as it
// is. Two tags may share a handler, as "Start" and "DebugStart" do.
const NNamedHandler<NCreationHandler> GameTags[] = {
    {"Start", HalcyraCreationCallbacks::HandleDebugStart},
    {"DebugStart", HalcyraCreationCallbacks::HandleDebugStart},
    {"Teleport", HalcyraCreationCallbacks::HandleTeleport},
    {"Door", HalcyraCreationCallbacks::HandleDoor},
    {"Hidden", HalcyraCreationCallbacks::HandleHidden},
    {"Powerup", HalcyraCreationCallbacks::HandlePowerup},
    {"Bullet", HalcyraCreationCallbacks::HandleBullet},
    {"Group", HalcyraCreationCallbacks::HandleGroup},
    {"NPC", HalcyraCreationCallbacks::HandleNPC},
    {"Pop", HalcyraCreationCallbacks::HandlePop},
    {"Anaglyph", HalcyraCreationCallbacks::HandleAnaglyph},
    {"Speedrun", HalcyraCreationCallbacks::HandleSpeedrun},
};
} // namespace

NDefinedComponent* HalcyraCreationCallbacks::ExtendedCreation(NEntity* entity, NHashedString tag)
{
	// Must come before the lookup, or the first tag offered would meet an empty map and be
	// answered with null. For example, "Door" leads to HandleDoor, which returns the entity's
	// DoorComponent.
	TryInitMap();
	const NCreationHandler handler = FindNamedHandler(TagMap, tag);
	return handler ? handler(entity) : nullptr;
}

void HalcyraCreationCallbacks::TryInitMap()
{
	FillNamedHandlers(TagMap, GameTags);
}

// Serves two tags, yet an entity whose definition uses both still has one DebugStartComponent,
// since an existing component is returned again.
NDefinedComponent* HalcyraCreationCallbacks::HandleDebugStart(NEntity* entity)
{
	return entity->AddComponent<DebugStartComponent>();
}

// Act_Teleport looks for this component on the acting entity and does nothing without it, so an
// entity that runs that action needs this tag.
NDefinedComponent* HalcyraCreationCallbacks::HandleTeleport(NEntity* entity)
{
	return entity->AddComponent<TeleportComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleDoor(NEntity* entity)
{
	return entity->AddComponent<DoorComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleHidden(NEntity* entity)
{
	return entity->AddComponent<HiddenComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandlePowerup(NEntity* entity)
{
	return entity->AddComponent<PowerupComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleBullet(NEntity* entity)
{
	return entity->AddComponent<BulletComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleGroup(NEntity* entity)
{
	return entity->AddComponent<GroupComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleNPC(NEntity* entity)
{
	return entity->AddComponent<NPCComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandlePop(NEntity* entity)
{
	return entity->AddComponent<PopComponent>();
}

NDefinedComponent* HalcyraCreationCallbacks::HandleAnaglyph(NEntity* entity)
{
	return entity->AddComponent<AnaglyphComponent>();
}

// Adds the kind of component that the speedrun actions obtain through OfGamePlayer.
NDefinedComponent* HalcyraCreationCallbacks::HandleSpeedrun(NEntity* entity)
{
	return entity->AddComponent<SpeedrunComponent>();
}
