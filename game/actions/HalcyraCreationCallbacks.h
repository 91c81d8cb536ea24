#pragma once

#include "NDefaultCreationCallbacks.h"
#include "NHashedString.h"
#include "NUtilMap.h"

class NDefinedComponent;
class NEntity;

// The game's creation tags of definition files, offered each tag the engine does not know: the
// game's own components, stereo depth and the speedrun course.
class HalcyraCreationCallbacks
{
public:
	// The component that reads a node of the tag; null for a tag the game does not know.
	static NDefinedComponent* ExtendedCreation(NEntity* entity, NHashedString tag);
	// Fills TagMap on first use; later calls leave it as it is.
	static void TryInitMap();

	// Each answers the entity's component of its class, adding one when there is none; the node
	// is the component's own to read.
	static NDefinedComponent* HandleDebugStart(NEntity* entity);
	static NDefinedComponent* HandleTeleport(NEntity* entity);
	static NDefinedComponent* HandleDoor(NEntity* entity);
	static NDefinedComponent* HandleHidden(NEntity* entity);
	static NDefinedComponent* HandlePowerup(NEntity* entity);
	static NDefinedComponent* HandleBullet(NEntity* entity);
	static NDefinedComponent* HandleGroup(NEntity* entity);
	static NDefinedComponent* HandleNPC(NEntity* entity);
	static NDefinedComponent* HandlePop(NEntity* entity);
	static NDefinedComponent* HandleAnaglyph(NEntity* entity);
	static NDefinedComponent* HandleSpeedrun(NEntity* entity);

	static NUtilMap<NCreationHandler, NHashedString> TagMap;
};
