/*
 * Merges each applied node into scriptNode and runs its blocks by kind. The three block lookups
 * copy the matching children and pass them to RunBlocks, which runs them in order through the
 * base's RunFunction_Internal. RunFunctionNode skips the lookup and runs the node it is given.
 */
#include "NScriptComponent.h"

#include "NBlockScope.h"

void NScriptComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	for (const NDefFileNode& child : node.Children)
	{
		// Children are appended and not matched by name, so blocks from earlier nodes stay.
		scriptNode.Children.push(child);
	}
	for (auto* pair = node.Pairs.first(); pair != nullptr; pair = pair->next())
	{
		scriptNode.Pairs.insert(pair->entry.value, pair->entry.key);
	}
	// Runs the whole merged set: after a second node is applied, the first node's "OnLoad" blocks
	// run a second time.
	LoadScript(GetHandle(), NHandle());
}

NHashedString NScriptComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Script");
	return Tag;
}

void NScriptComponent::CollateSerialData(NDefFileNode&) {}

void NScriptComponent::LoadScript(NHandle self, NHandle other)
{
	static const NHashedString OnLoadName("OnLoad");
	RunBlocks(scriptNode.GetAllChildrenByName(OnLoadName), self, other);
}

void NScriptComponent::RunFunctionNode(const NDefFileNode& node, NHandle self, NHandle other)
{
	NBlockScope running(owner);
	RunFunction_Internal(node, self, other);
}

void NScriptComponent::RunFunction(const NString& name, NHandle self, NHandle other)
{
	static const NHashedString FunctionName("Function");
	static const NHashedString NameKey("Name");
	NUtilVector<NDefFileNode> matching;
	for (const NDefFileNode& child : scriptNode.Children)
	{
		// The ^ of NString ignores case, so "open" also finds a function named "Open".
		if (child.Name == FunctionName && (child.GetKeyValue(NameKey) ^ name))
		{
			matching.push(child);
		}
	}
	RunBlocks(matching, self, other);
}

void NScriptComponent::PostSerial(NHandle self, NHandle other)
{
	static const NHashedString OnFullyLoadedName("OnFullyLoaded");
	RunBlocks(scriptNode.GetAllChildrenByName(OnFullyLoadedName), self, other);
}

void NScriptComponent::RunBlocks(const NUtilVector<NDefFileNode>& blocks, NHandle self, NHandle other)
{
	// Spans all the blocks, so a respawn requested by the first waits until the last has run.
	NBlockScope running(owner);
	const NHandle mine = GetHandle();
	for (const NDefFileNode& block : blocks)
	{
		// A block may delete this component. The handle then gives null and the remaining blocks
		// are dropped; the list itself belongs to the caller and stays valid.
		if (static_cast<NRTTIBase*>(mine) == nullptr)
		{
			return;
		}
		RunFunction_Internal(block, self, other);
	}
}
