#pragma once

#include "NSerialComponent.h"

// Marks its entity as a start point: a campaign or quick start into its room puts the player at
// the marker of highest priority. Every live marker is listed in the application's start points.
class DebugStartComponent : public NSerialComponent
{
	NRTTI_DECLARE(DebugStartComponent, NSerialComponent)

public:
	// Joins the application's start points.
	DebugStartComponent();
	// Leaves them, if still listed.
	~DebugStartComponent() override;

	// Events, then "Priority" read as a base-10 integer (leading blanks and a sign taken, reading
	// stops at the first non-digit, none gives 0).
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	int priority = 0;
};
