#pragma once

#include <string>

#include "MovementWorld.h"
#include "NFrobComponent.h"

// A frobber and targets built from definitions over real shapes: the frobber's main box has filter
// type 0, so no sweep meets it, and it reaches 4 units along its facing.
class InteractionWorld : public MovementWorld
{
protected:
	DrivenBody* Frobber(const NVec3& position, int facing);
	// A body with a box of half size 0.5 at the position and the components given.
	DrivenBody* Thing(const NVec3& position, const std::string& components = "<Frob/>");
	static NFrobComponent* FrobOf(NEntity* entity) { return entity->GetComponent<NFrobComponent>(); }
	// The frobber's search, as the entity it finds (null for none).
	NEntity* Found(DrivenBody* frobber);
};
