#pragma once

#include "NDefinedComponent.h"

// The entity's identifier, under which the save store keeps its saved state. Given anew by the
// definition each time the entity is built, so it is never saved itself.
class NGUIDComponent : public NDefinedComponent
{
	NRTTI_DECLARE(NGUIDComponent, NDefinedComponent)

public:
	// Events, then the key "GUID" as hexadecimal text; without the key the identifier stays.
	void ApplyDefinitionData(const NDefFileNode& node) override;

	unsigned int GetGUID() const { return guid; }
	void SetGUID(unsigned int value)
	{
		guid = value;
		given = true;
	}
	// False until a key or SetGUID gives the identifier. An entity whose identifier was never
	// given is neither saved nor restored: all such entities would share one saved entry.
	bool HasGUID() const { return given; }

	// The hexadecimal reading of a "GUID" key, shared with whoever reads the key before the
	// entity exists.
	static unsigned int ReadGUID(const NString& text);

private:
	unsigned int guid = 0xFFFFFFFF;
	bool given = false;
};
