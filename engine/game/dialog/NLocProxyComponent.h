#pragma once

#include "NHashedString.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"

// Tells the dialog variables of the form [name:loc] in which section of the dialog string file an
// entity's string lives: one definition node "Loc" (or "LocProxy") per string, with its "Key",
// "Text" and "Section". Nothing is saved.
class NLocProxyComponent : public NSerialComponent
{
	NRTTI_DECLARE(NLocProxyComponent, NSerialComponent)

public:
	// Events, then the node's key and section, when it has all of "Key", "Text" and "Section"; a
	// later node of the same key replaces the earlier.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Section by string key.
	NUtilMap<NHashedString, NHashedString> sections;
};
