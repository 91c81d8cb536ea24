#pragma once

#include "NHashedString.h"
#include "NUtilMap.h"

class NDefinedComponent;
class NEntity;

// Makes or reuses the entity's component of one class.
typedef NDefinedComponent* (*NCreationHandler)(NEntity* entity);

// The engine's creation callback: the engine's component tags, several spellings to a class.
// A tag whose class is not part of the engine yet has a null handler and resolves to nothing.
class NDefaultCreationCallbacks
{
public:
	static NDefinedComponent* DefaultCreation(NEntity* entity, NHashedString tag);
	// Fills TagMap on first use; later calls leave it as it is.
	static void TryInitMap();

	// Each answers the entity's component of its class (or of a class derived from it), adding
	// one when there is none; the node is the component's own to read.
	static NDefinedComponent* HandleAI(NEntity* entity);
	static NDefinedComponent* HandleAllegiance(NEntity* entity);
	static NDefinedComponent* HandleAnim(NEntity* entity);
	static NDefinedComponent* HandleAudio(NEntity* entity);
	static NDefinedComponent* HandleBasing(NEntity* entity);
	static NDefinedComponent* HandleCamera(NEntity* entity);
	static NDefinedComponent* HandleCheckpoint(NEntity* entity);
	static NDefinedComponent* HandleCollision(NEntity* entity);
	static NDefinedComponent* HandleData(NEntity* entity);
	static NDefinedComponent* HandleDelete(NEntity* entity);
	static NDefinedComponent* HandleDialogConsumer(NEntity* entity);
	static NDefinedComponent* HandleDialogProvider(NEntity* entity);
	static NDefinedComponent* HandleLocProxy(NEntity* entity);
	static NDefinedComponent* HandleFacing(NEntity* entity);
	static NDefinedComponent* HandleFrob(NEntity* entity);
	static NDefinedComponent* HandleGUID(NEntity* entity);
	static NDefinedComponent* HandleHealth(NEntity* entity);
	static NDefinedComponent* HandleInventory(NEntity* entity);
	static NDefinedComponent* HandleKnockback(NEntity* entity);
	static NDefinedComponent* HandleLifetime(NEntity* entity);
	static NDefinedComponent* HandleLight(NEntity* entity);
	static NDefinedComponent* HandleMana(NEntity* entity);
	static NDefinedComponent* HandleMelee(NEntity* entity);
	static NDefinedComponent* HandleName(NEntity* entity);
	static NDefinedComponent* HandlePhysics(NEntity* entity);
	static NDefinedComponent* HandlePickup(NEntity* entity);
	static NDefinedComponent* HandlePopup(NEntity* entity);
	static NDefinedComponent* HandlePusher(NEntity* entity);
	static NDefinedComponent* HandleRenderable(NEntity* entity);
	static NDefinedComponent* HandleRespawn(NEntity* entity);
	static NDefinedComponent* HandleScript(NEntity* entity);
	static NDefinedComponent* HandleShadow(NEntity* entity);
	static NDefinedComponent* HandleShield(NEntity* entity);
	static NDefinedComponent* HandleSpatial(NEntity* entity);
	static NDefinedComponent* HandleSpawn(NEntity* entity);
	static NDefinedComponent* HandleSPI(NEntity* entity);
	static NDefinedComponent* HandleSprite(NEntity* entity);
	static NDefinedComponent* HandleTimer(NEntity* entity);
	static NDefinedComponent* HandleWalk(NEntity* entity);

	static NUtilMap<NCreationHandler, NHashedString> TagMap;
};
