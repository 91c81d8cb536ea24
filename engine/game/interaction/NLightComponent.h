#pragma once

#include "NSerialComponent.h"

// Marks its entity as a light of the light manager, with five parameters for the manager. Without
// a manager it is only a marker.
class NLightComponent : public NSerialComponent
{
	NRTTI_DECLARE(NLightComponent, NSerialComponent)

public:
	static const int PARAM_COUNT = 5;

	// Joins the manager's list unless already there.
	NLightComponent();
	// Leaves the manager's list.
	~NLightComponent() override;
	NLightComponent(const NLightComponent&) = delete;
	NLightComponent& operator=(const NLightComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	float lightParams[PARAM_COUNT] = {24.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};
