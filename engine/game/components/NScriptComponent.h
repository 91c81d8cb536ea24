#pragma once

#include "NSerialComponent.h"
#include "NString.h"

// Scripted blocks from the entity's definition: "OnLoad" blocks run at every application of data,
// "OnFullyLoaded" blocks once the entity is built and restored, named "Function" blocks on demand.
// Every node applied is merged into one copy; nothing is saved.
class NScriptComponent : public NSerialComponent
{
	NRTTI_DECLARE(NScriptComponent, NSerialComponent)

public:
	// Merges the node's children and keys, then runs every stored "OnLoad" block, the earlier
	// applications' too, for this component and the null handle.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Runs every stored "OnLoad" block.
	void LoadScript(NHandle self, NHandle other);
	// Runs any node as a block.
	void RunFunctionNode(const NDefFileNode& node, NHandle self, NHandle other);
	// Runs every "Function" block whose "Name" equals the name ignoring case, in stored order.
	void RunFunction(const NString& name, NHandle self, NHandle other);
	// Runs every "OnFullyLoaded" block.
	void PostSerial(NHandle self, NHandle other);

	NDefFileNode scriptNode;

private:
	// Runs copies of stored blocks, taken before any of them runs (blocks that reach the component
	// meanwhile take no part), in order while this component lives.
	void RunBlocks(const NUtilVector<NDefFileNode>& blocks, NHandle self, NHandle other);
};
