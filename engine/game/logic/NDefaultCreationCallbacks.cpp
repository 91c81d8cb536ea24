/*
 * Turns the tag of a definition node into a component on an entity. DefaultCreation has the
 * signature of NCreationCallback, so NDefinitionApplicator can ask it about each child node; it
 * has TagMap filled from EngineTags, looks the tag up and runs the handler it finds. A null answer
 * makes the applicator ask the next callback. No definition data is read here: the applicator
 * passes the node to the returned component afterwards. Several tags may share a handler, so
 * differently named nodes can configure one component.
 */
#include "NDefaultCreationCallbacks.h"

#include "NAIComponent.h"
#include "NAllegianceComponent.h"
#include "NAnimComponent.h"
#include "NAudioComponent.h"
#include "NBasingComponent.h"
#include "NCameraComponent.h"
#include "NCheckpointComponent.h"
#include "NCollisionComponent.h"
#include "NDataComponent.h"
#include "NDeleteComponent.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntity.h"
#include "NFacingComponent.h"
#include "NFrobComponent.h"
#include "NGUIDComponent.h"
#include "NHealthComponent.h"
#include "NInventoryComponent.h"
#include "NKnockbackComponent.h"
#include "NLifetimeComponent.h"
#include "NLightComponent.h"
#include "NLocProxyComponent.h"
#include "NManaComponent.h"
#include "NMeleeComponent.h"
#include "NNameComponent.h"
#include "NNamedHandlers.h"
#include "NPhysicsComponent.h"
#include "NPickupComponent.h"
#include "NPopupComponent.h"
#include "NPusherComponent.h"
#include "NRenderableComponent.h"
#include "NRespawnComponent.h"
#include "NSPIComponent.h"
#include "NScriptComponent.h"
#include "NShadowComponent.h"
#include "NShieldComponent.h"
#include "NSpatialComponent.h"
#include "NSpawnComponent.h"
#include "NSpriteComponent.h"
#include "NTimerComponent.h"
#include "NWalkComponent.h"

// Shared by all lookups and empty until TryInitMap has run, so code that reads it directly must
// call that first.
NUtilMap<NCreationHandler, NHashedString> NDefaultCreationCallbacks::TagMap;

namespace
{
// Every engine tag; a row is listed before its class exists, so that its tag is known and
// skipped until then.
const NNamedHandler<NCreationHandler> EngineTags[] = {
    {"AI", NDefaultCreationCallbacks::HandleAI},
    {"Allegiance", NDefaultCreationCallbacks::HandleAllegiance},
    {"Alleg", NDefaultCreationCallbacks::HandleAllegiance},
    {"Anim", NDefaultCreationCallbacks::HandleAnim},
    {"Animate", NDefaultCreationCallbacks::HandleAnim},
    {"Animation", NDefaultCreationCallbacks::HandleAnim},
    {"Audio", NDefaultCreationCallbacks::HandleAudio},
    {"Base", NDefaultCreationCallbacks::HandleBasing},
    {"Basing", NDefaultCreationCallbacks::HandleBasing},
    {"Cam", NDefaultCreationCallbacks::HandleCamera},
    {"Camera", NDefaultCreationCallbacks::HandleCamera},
    {"Check", NDefaultCreationCallbacks::HandleCheckpoint},
    {"Checkpoint", NDefaultCreationCallbacks::HandleCheckpoint},
    {"Coll", NDefaultCreationCallbacks::HandleCollision},
    {"Collision", NDefaultCreationCallbacks::HandleCollision},
    {"Collide", NDefaultCreationCallbacks::HandleCollision},
    {"Data", NDefaultCreationCallbacks::HandleData},
    {"Delete", NDefaultCreationCallbacks::HandleDelete},
    {"Deletion", NDefaultCreationCallbacks::HandleDelete},
    {"DialogConsumer", NDefaultCreationCallbacks::HandleDialogConsumer},
    {"DialogProvider", NDefaultCreationCallbacks::HandleDialogProvider},
    {"Facing", NDefaultCreationCallbacks::HandleFacing},
    {"Frob", NDefaultCreationCallbacks::HandleFrob},
    {"GUID", NDefaultCreationCallbacks::HandleGUID},
    {"Health", NDefaultCreationCallbacks::HandleHealth},
    {"Inventory", NDefaultCreationCallbacks::HandleInventory},
    {"Knockback", NDefaultCreationCallbacks::HandleKnockback},
    {"Lifetime", NDefaultCreationCallbacks::HandleLifetime},
    {"Light", NDefaultCreationCallbacks::HandleLight},
    {"Loc", NDefaultCreationCallbacks::HandleLocProxy},
    {"LocProxy", NDefaultCreationCallbacks::HandleLocProxy},
    {"Mana", NDefaultCreationCallbacks::HandleMana},
    {"Melee", NDefaultCreationCallbacks::HandleMelee},
    {"Name", NDefaultCreationCallbacks::HandleName},
    {"Physics", NDefaultCreationCallbacks::HandlePhysics},
    {"Jump", NDefaultCreationCallbacks::HandlePhysics},
    {"Gravity", NDefaultCreationCallbacks::HandlePhysics},
    {"Pickup", NDefaultCreationCallbacks::HandlePickup},
    {"Popup", NDefaultCreationCallbacks::HandlePopup},
    {"Pusher", NDefaultCreationCallbacks::HandlePusher},
    {"Renderable", NDefaultCreationCallbacks::HandleRenderable},
    {"Render", NDefaultCreationCallbacks::HandleRenderable},
    {"Respawn", NDefaultCreationCallbacks::HandleRespawn},
    {"Script", NDefaultCreationCallbacks::HandleScript},
    {"Shadow", NDefaultCreationCallbacks::HandleShadow},
    {"Shield", NDefaultCreationCallbacks::HandleShield},
    {"Space", NDefaultCreationCallbacks::HandleSpatial},
    {"Spatial", NDefaultCreationCallbacks::HandleSpatial},
    {"Spawn", NDefaultCreationCallbacks::HandleSpawn},
    {"SPI", NDefaultCreationCallbacks::HandleSPI},
    {"Sprite", NDefaultCreationCallbacks::HandleSprite},
    {"Timer", NDefaultCreationCallbacks::HandleTimer},
    {"Walk", NDefaultCreationCallbacks::HandleWalk},
};
} // namespace

// The tag Cam, for one, finds HandleCamera and yields the entity's NCameraComponent, while a tag
// outside EngineTags yields null and leaves the entity as it was. The entity must not be null,
// since the handlers dereference it without a test.
NDefinedComponent* NDefaultCreationCallbacks::DefaultCreation(NEntity* entity, NHashedString tag)
{
	// Done before every lookup, so callers need no start-up step of their own.
	TryInitMap();
	const NCreationHandler handler = FindNamedHandler(TagMap, tag);
	// The handler is null for an unknown tag as well as for a row that has none, and one test
	// covers both.
	return handler ? handler(entity) : nullptr;
}

// The whole array is passed without a written size, so a new tag needs only its row in EngineTags
// and a handler to point at.
void NDefaultCreationCallbacks::TryInitMap()
{
	FillNamedHandlers(TagMap, EngineTags);
}

// The pattern of all the handlers here: AddComponent both finds and creates, so a second node with
// the same tag reaches the component that the first one made instead of adding a duplicate.
NDefinedComponent* NDefaultCreationCallbacks::HandleAI(NEntity* entity)
{
	return entity->AddComponent<NAIComponent>();
}

// Reached by Allegiance and Alleg. NLogicCore compares two of these components to resolve the
// tokens Enemy and Friend; an entity without one passes both tests.
NDefinedComponent* NDefaultCreationCallbacks::HandleAllegiance(NEntity* entity)
{
	return entity->AddComponent<NAllegianceComponent>();
}

// Anim, Animate and Animation all lead here, so nodes under any of the three spellings feed one
// component.
NDefinedComponent* NDefaultCreationCallbacks::HandleAnim(NEntity* entity)
{
	return entity->AddComponent<NAnimComponent>();
}

// Reached by Base and Basing. Act_Spawn looks for this component on a new coin and unbases the
// coin if it is there.
NDefinedComponent* NDefaultCreationCallbacks::HandleBasing(NEntity* entity)
{
	return entity->AddComponent<NBasingComponent>();
}

// Reached by Cam and Camera.
NDefinedComponent* NDefaultCreationCallbacks::HandleCamera(NEntity* entity)
{
	return entity->AddComponent<NCameraComponent>();
}

// Reached by Check and Checkpoint. Act_Checkpoint does nothing unless its token resolves to this
// component.
NDefinedComponent* NDefaultCreationCallbacks::HandleCheckpoint(NEntity* entity)
{
	return entity->AddComponent<NCheckpointComponent>();
}

// Coll, Collision and Collide are spellings of one tag, and the component they share is handed
// each such node in document order.
NDefinedComponent* NDefaultCreationCallbacks::HandleCollision(NEntity* entity)
{
	return entity->AddComponent<NCollisionComponent>();
}

// Holds the entity's script variables. Without it the variable actions change nothing on the
// entity, and operand lookups pass on to the next entity.
NDefinedComponent* NDefaultCreationCallbacks::HandleData(NEntity* entity)
{
	return entity->AddComponent<NDataComponent>();
}

// The consumer and the provider are separate classes with separate tags, so one entity can carry
// both.
NDefinedComponent* NDefaultCreationCallbacks::HandleDialogConsumer(NEntity* entity)
{
	return entity->AddComponent<NDialogConsumerComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleDialogProvider(NEntity* entity)
{
	return entity->AddComponent<NDialogProviderComponent>();
}

// Reached by Loc and LocProxy.
NDefinedComponent* NDefaultCreationCallbacks::HandleLocProxy(NEntity* entity)
{
	return entity->AddComponent<NLocProxyComponent>();
}

// Reached by Delete and Deletion. Act_Delete works through this component and returns early when
// its token does not resolve to one.
NDefinedComponent* NDefaultCreationCallbacks::HandleDelete(NEntity* entity)
{
	return entity->AddComponent<NDeleteComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleGUID(NEntity* entity)
{
	return entity->AddComponent<NGUIDComponent>();
}

// Act_Damage deals its hit to this component; a target without it takes none.
NDefinedComponent* NDefaultCreationCallbacks::HandleHealth(NEntity* entity)
{
	return entity->AddComponent<NHealthComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleKnockback(NEntity* entity)
{
	return entity->AddComponent<NKnockbackComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleLifetime(NEntity* entity)
{
	return entity->AddComponent<NLifetimeComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleMana(NEntity* entity)
{
	return entity->AddComponent<NManaComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleName(NEntity* entity)
{
	return entity->AddComponent<NNameComponent>();
}

// Physics, Jump and Gravity are not mere spellings, yet they share one component. A definition
// with all three nodes applies each of them in turn to the same NPhysicsComponent, so where two
// nodes set the same value their order can matter.
NDefinedComponent* NDefaultCreationCallbacks::HandlePhysics(NEntity* entity)
{
	return entity->AddComponent<NPhysicsComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandlePusher(NEntity* entity)
{
	return entity->AddComponent<NPusherComponent>();
}

// Reached by Renderable and Render. Sprite and Light have handlers and classes of their own.
NDefinedComponent* NDefaultCreationCallbacks::HandleRenderable(NEntity* entity)
{
	return entity->AddComponent<NRenderableComponent>();
}

// Act_Respawn resolves this component from its token and hands it to NRespawnComponent's static
// Respawn.
NDefinedComponent* NDefaultCreationCallbacks::HandleRespawn(NEntity* entity)
{
	return entity->AddComponent<NRespawnComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleScript(NEntity* entity)
{
	return entity->AddComponent<NScriptComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleShield(NEntity* entity)
{
	return entity->AddComponent<NShieldComponent>();
}

// Reached by Space and Spatial.
NDefinedComponent* NDefaultCreationCallbacks::HandleSpatial(NEntity* entity)
{
	return entity->AddComponent<NSpatialComponent>();
}

// A tag and class apart from Respawn. Act_Spawn does not use this component; it builds its coins
// through NEntityFactory.
NDefinedComponent* NDefaultCreationCallbacks::HandleSpawn(NEntity* entity)
{
	return entity->AddComponent<NSpawnComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleSPI(NEntity* entity)
{
	return entity->AddComponent<NSPIComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleSprite(NEntity* entity)
{
	return entity->AddComponent<NSpriteComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleFacing(NEntity* entity)
{
	return entity->AddComponent<NFacingComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleFrob(NEntity* entity)
{
	return entity->AddComponent<NFrobComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleLight(NEntity* entity)
{
	return entity->AddComponent<NLightComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandlePopup(NEntity* entity)
{
	return entity->AddComponent<NPopupComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleShadow(NEntity* entity)
{
	return entity->AddComponent<NShadowComponent>();
}

// Timer and Lifetime are different classes, so an entity may hold one of each.
NDefinedComponent* NDefaultCreationCallbacks::HandleTimer(NEntity* entity)
{
	return entity->AddComponent<NTimerComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleAudio(NEntity* entity)
{
	return entity->AddComponent<NAudioComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleInventory(NEntity* entity)
{
	return entity->AddComponent<NInventoryComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleMelee(NEntity* entity)
{
	return entity->AddComponent<NMeleeComponent>();
}

// Act_Pickup resolves this component from self, not from a token, so the item that runs the action
// is the one that must have it.
NDefinedComponent* NDefaultCreationCallbacks::HandlePickup(NEntity* entity)
{
	return entity->AddComponent<NPickupComponent>();
}

NDefinedComponent* NDefaultCreationCallbacks::HandleWalk(NEntity* entity)
{
	return entity->AddComponent<NWalkComponent>();
}
