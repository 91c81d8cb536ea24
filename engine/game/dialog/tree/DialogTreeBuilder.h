#pragma once

#include "NHashedString.h"
#include "NString.h"

class BaseNode;
class NDefFileNode;
class NDialogProviderComponent;

// Builds dialog tree nodes from a "DialogProvider" definition node and its descendants. Keys are
// read by interned name (any case); a flag is set only by a value that reads "True" in any case.
class DialogTreeBuilder
{
public:
	// The node of one definition node, hung under the parent (not appended), with what it holds
	// below it; null for "Event" and for a name that is no kind of node. The provider resolves the
	// text variables of template names.
	static BaseNode* Build(const NDefFileNode& node, BaseNode* parent, NDialogProviderComponent* provider);

private:
	static BaseNode* Make(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeProvider(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeLine(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeOption(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeAction(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeQuery(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeTempSrc(const NDefFileNode& node, NDialogProviderComponent* provider);
	static BaseNode* MakeTempDest(const NDefFileNode& node, NDialogProviderComponent* provider);
	// Builds each child definition under the node and appends what builds.
	static void BuildChildren(const NDefFileNode& node, BaseNode* into, NDialogProviderComponent* provider);
	static bool Flag(const NDefFileNode& node, NHashedString key);
	// "Text" and "Section" of a line or a choice, and "File", else the application's dialog string
	// file.
	static void ReadStringKey(const NDefFileNode& node, NString& text, NString& section, NString& file);
};
