#pragma once

#include "NSerialComponent.h"

class GroupManager;

// Makes its entity a member of a named group, whose members share values through the
// application's group manager. Holds nothing but the group's name and saves nothing.
class GroupComponent : public NSerialComponent
{
	NRTTI_DECLARE(GroupComponent, NSerialComponent)

public:
	// Events, then "Name": the group; without it the group stays as it was.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Copies the owner's variable into the group's value of that name, created when missing;
	// an owner without the variable stores an empty value. Nothing without a data component.
	void SetData(NHashedString name);
	// Copies the group's value into the owner's variable, which changes only when it exists and
	// the group has the value. Nothing without a data component.
	void GetData(NHashedString name);

	NHashedString groupName;

private:
	static GroupManager* Manager();
};
