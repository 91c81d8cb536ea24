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

	// Hands each child of the named definition's root, in document order, to the component its
	// tag resolves to; a child no callback knows is skipped. Each child is applied whole before
	// the next one is resolved, so a component sees the siblings the earlier children made.
	static void ApplyDefinition(NEntity* entity, NHashedString definitionName);

	// The first component a callback answers for the tag, in registration order; null when
	// none knows it. No data is applied.
	static NDefinedComponent* GetComponent(NEntity* entity, NHashedString tag);

	static NUtilVector<NCreationCallback> CreationCallbacks;
};
