#pragma once

class NEntity;

// Builds entities from definitions and stores their saved state. Static operations only.
class NEntityFactory
{
public:
	// Stores the entity's saved state in the save store under its identifier. Entities carry
	// no identifier yet, so there is nothing to store.
	static void SaveEntity(NEntity* entity);
};
