#pragma once

#include <string>

#include "MovementWorld.h"
#include "NEntity.h"

// Entities built through the entity factory from definitions the test writes, into the
// application's dynamic list, which the game step deletes from and the test clears at its end;
// the save store and its file lie in the test's own per-user folder.
class FactoryWorld : public MovementWorld
{
protected:
	~FactoryWorld() override;

	// Defines the components under the name; the built entity, or null when the save forbids it.
	NEntity* Spawn(const char* name, const std::string& components);
	// Runs an action line for the entity and the null handle.
	static void Run(const char* line, NEntity* self);
	// The stored node without its name, or "(none)".
	static std::string Saved(unsigned int guid);
	// Writes the store to the save file and reads it back.
	static void Reload();
};
