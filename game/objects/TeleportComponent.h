#pragma once

#include "NSerialComponent.h"
#include "NUtilMap.h"
#include "POINT.h"
#include "TeleportDestination.h"

// A table of named teleport destinations; the "teleport" action reads it and does the moving.
// Destinations come from definitions and code alone: nothing is saved.
class TeleportComponent : public NSerialComponent
{
	NRTTI_DECLARE(TeleportComponent, NSerialComponent)

public:
	// Events, then the destination named by "Name" (null without it): only the keys present
	// change it, and "MapX" and "MapY" only together.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Replaces a destination of the same name.
	void AddDestination(NHashedString name, NHashedString map, int roomX, int roomY, NHashedString entity,
	                    bool wipe, bool save);
	// Each getter first stores a default destination under a name it does not know.
	TeleportDestination& GetDestination(NHashedString name);
	NHashedString GetTargetMap(NHashedString name);
	POINT GetTargetRoom(NHashedString name);
	NHashedString GetTargetEntity(NHashedString name);
	bool GetWipe(NHashedString name);
	bool GetSave(NHashedString name);

	NUtilMap<TeleportDestination, NHashedString> destinations;
};
