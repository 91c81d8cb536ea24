#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NDefinedComponent;
class NEntity;

// Answers the component of the entity that is to read a definition node of that tag,
// creating it when needed; null for a tag the callback does not know.
typedef NDefinedComponent* (*NCreationCallback)(NEntity* entity, NHashedString tag);

// Builds components from definition data through an ordered list of creation
// callbacks: the engine's first, the game's after it.
class NDefinitionApplicator
{
public:
	// Appends the callback; one added twice is asked twice.
	static void AddCreationCallback(NCreationCallback callback);

	static NUtilVector<NCreationCallback> CreationCallbacks;
};
