#pragma once

#include "NSerialComponent.h"

// The skeleton a new game component starts from: it reads what its base reads and saves nothing.
// Nothing creates it.
class _SampleComponent : public NSerialComponent
{
	NRTTI_DECLARE(_SampleComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
};
