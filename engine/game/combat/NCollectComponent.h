#pragma once

#include "NSerialComponent.h"

// Marks an entity as something to collect, or as a collector, for the logic core's collection
// rule. Only code adds it; it reads no keys and saves nothing.
class NCollectComponent : public NSerialComponent
{
	NRTTI_DECLARE(NCollectComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	void SetIsCollectable(bool collectable);

	bool isCollectable = false;
	bool canCollect = false;
};
