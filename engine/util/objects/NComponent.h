#pragma once

#include "NRTTIBase.h"

class NEntity;

// Base of every component. A component belongs to one entity, which alone deletes it.
class NComponent : public NRTTIBase
{
	NRTTI_DECLARE(NComponent, NRTTIBase)

public:
	NComponent();
	~NComponent() override;

	// Called once the owner has been set when the component is attached.
	virtual void OnSetOwner();

	// Set once when the component is attached; null before.
	NEntity* owner;
};
