#pragma once

#include "NHandle.h"
#include "NUtilVector.h"

class NEntity;

// Marks an entity as running one of its blocks (an event, a script block, a timer's block) for as
// long as the scope lives. Rebuilding an entity destroys every component it has, the one running
// the block included, so a respawn asked for meanwhile waits until the entity's outermost block
// has returned, and is then carried out once.
class NBlockScope
{
public:
	// A null entity marks nothing.
	explicit NBlockScope(NEntity* entity);
	// The outermost scope of its entity carries out the respawn asked for meanwhile.
	~NBlockScope();
	NBlockScope(const NBlockScope&) = delete;
	NBlockScope& operator=(const NBlockScope&) = delete;

	// True, and the respawn remembered, while one of the entity's blocks runs.
	static bool DeferRespawn(NEntity* entity);

private:
	struct Running
	{
		unsigned int entity;
		int depth;
		bool respawn;
	};
	static Running* Find(unsigned int entity);

	NHandle entity;

	static NUtilVector<Running> Entities;
};
