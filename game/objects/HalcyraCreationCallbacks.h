#pragma once

#include "NHashedString.h"

class NDefinedComponent;
class NEntity;

// The game's creation tags of definition files, offered each tag the engine does not know.
class HalcyraCreationCallbacks
{
public:
	// The component that reads a node of the tag ("Anaglyph": the entity's stereo depth, reused
	// when it has one); null for a tag the game does not know.
	static NDefinedComponent* ExtendedCreation(NEntity* entity, NHashedString tag);
};
