/*
 * Turns a definition tree into dialog nodes by recursion. Build has Make look up the node's name
 * in a table and call the maker for that kind, which reads the keys and builds the children
 * through Build again. A name missing from the table gives null, and the callers leave such a
 * child out while the others keep their order. The provider is passed all the way down, because
 * template block names are resolved already here, while the other texts stay as written until the
 * walk reaches them.
 */
#include "DialogTreeBuilder.h"

#include "ActionNode.h"
#include "DialogNode.h"
#include "NBaseGame.h"
#include "NDefFileNode.h"
#include "NDialogProviderComponent.h"
#include "OptionNode.h"
#include "ProviderNode.h"
#include "QueryNode.h"
#include "TempDestNode.h"
#include "TempSrcNode.h"

namespace
{
const NHashedString Name("Name"), TextKey("Text"), Section("Section"), File("File");
const NHashedString NoClose("NoClose"), NoStop("NoStop"), NoBreak("NoBreak"), NoLoc("NoLoc");
const NHashedString Default("Default"), Defer("Defer"), True("True"), False("False");
const NHashedString ProviderTag("DialogProvider"), DialogTag("Dialog"), OptionTag("Option"),
    ActionTag("Action");
const NHashedString QueryTag("Query"), TempSrcTag("TempSrc"), TempDestTag("TempDest");
} // namespace

BaseNode* DialogTreeBuilder::Build(const NDefFileNode& node, BaseNode* parent,
                                   NDialogProviderComponent* provider)
{
	BaseNode* built = Make(node, provider);
	// The link is set only after the whole subtree is made. While children are being built, a node
	// cannot reach the root through its parents, so makers must use the provider they are passed
	// and not GetProvider.
	if (built)
		built->parent = parent;
	return built;
}

bool DialogTreeBuilder::Flag(const NDefFileNode& node, NHashedString key)
{
	// Any other value, such as "1" or "yes", leaves the flag off.
	return NHashedString(node.GetKeyValue(key).GetText()) == True;
}

void DialogTreeBuilder::ReadStringKey(const NDefFileNode& node, NString& text, NString& section,
                                      NString& file)
{
	text = node.GetKeyValue(TextKey);
	section = node.GetKeyValue(Section);
	// The presence of the key decides, not its value, so a "File" that is written down wins over
	// the game's default even when it is empty.
	if (node.Pairs.find(File))
	{
		file = node.GetKeyValue(File);
		return;
	}
	NBaseGame* game = NBaseGame::GetRunningInstance();
	file = NString(game ? game->GetDialogLocFilename() : NHashedString());
}

void DialogTreeBuilder::BuildChildren(const NDefFileNode& node, BaseNode* into,
                                      NDialogProviderComponent* provider)
{
	for (const NDefFileNode& child : node.Children)
	{
		if (BaseNode* built = Build(child, into, provider))
			into->children.push(built);
	}
}

BaseNode* DialogTreeBuilder::Make(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	using Maker = BaseNode* (*)(const NDefFileNode&, NDialogProviderComponent*);
	// Filled once, at the first call, with copies of the names above. A new kind of node needs its
	// tag and its maker here.
	static const struct
	{
		NHashedString tag;
		Maker make;
	} Kinds[] = {{ProviderTag, MakeProvider}, {DialogTag, MakeLine}, {OptionTag, MakeOption},
	             {ActionTag, MakeAction},     {QueryTag, MakeQuery}, {TempSrcTag, MakeTempSrc},
	             {TempDestTag, MakeTempDest}};
	for (const auto& kind : Kinds)
	{
		if (node.Name == kind.tag)
			return kind.make(node, provider);
	}
	// "Event" children belong to the component's events, and other names to no node.
	return nullptr;
}

BaseNode* DialogTreeBuilder::MakeProvider(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	ProviderNode* root = new ProviderNode();
	// The root's provider link is not set here: the tree built is a template until a provider
	// takes a copy.
	root->name = node.GetKeyValue(Name);
	BuildChildren(node, root, provider);
	return root;
}

BaseNode* DialogTreeBuilder::MakeLine(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	DialogNode* line = new DialogNode();
	ReadStringKey(node, line->text, line->section, line->file);
	line->noClose = Flag(node, NoClose);
	line->noStop = Flag(node, NoStop);
	line->noBreak = Flag(node, NoBreak);
	line->noLoc = Flag(node, NoLoc);
	BuildChildren(node, line, provider);
	return line;
}

BaseNode* DialogTreeBuilder::MakeOption(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	OptionNode* option = new OptionNode();
	ReadStringKey(node, option->text, option->section, option->file);
	option->isDefault = Flag(node, Default);
	BuildChildren(node, option, provider);
	return option;
}

// An action's children are no part of the tree.
BaseNode* DialogTreeBuilder::MakeAction(const NDefFileNode& node, NDialogProviderComponent*)
{
	ActionNode* action = new ActionNode();
	action->text = node.GetKeyValue(TextKey);
	action->defer = Flag(node, Defer);
	return action;
}

// The whole node is kept for the logic core; of its children only the grandchildren under "True"
// and "False" become nodes, of every such child in document order.
BaseNode* DialogTreeBuilder::MakeQuery(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	QueryNode* query = new QueryNode();
	// A copy, so the query does not depend on the definition tree staying alive.
	query->definition = node;
	for (const NDefFileNode& branch : node.Children)
	{
		// Any other child, such as "Condition", gets no list, so the loop below does not run for
		// it; it lives on in the definition.
		NUtilVector<BaseNode*>* into = branch.Name == True    ? &query->trueBranch
		                               : branch.Name == False ? &query->falseBranch
		                                                      : nullptr;
		for (unsigned int i = 0; into && i < branch.Children.count; ++i)
		{
			// The parent is the query although the node goes into a branch list and not into its
			// children. FillParent sets the final parent when the branch is chosen.
			if (BaseNode* built = Build(branch.Children[i], query, provider))
				into->push(built);
		}
	}
	return query;
}

BaseNode* DialogTreeBuilder::MakeTempSrc(const NDefFileNode& node, NDialogProviderComponent* provider)
{
	TempSrcNode* block = new TempSrcNode();
	block->name = node.GetKeyValue(Name);
	// Resolved now because TempDestNode compares its own resolved name with this one, and may do
	// so without the walk ever having visited this block. Without a provider the name stays as
	// written.
	if (provider)
		provider->ParseVariables(block->name);
	BuildChildren(node, block, provider);
	return block;
}

BaseNode* DialogTreeBuilder::MakeTempDest(const NDefFileNode& node, NDialogProviderComponent*)
{
	TempDestNode* use = new TempDestNode();
	// Left unresolved: the walk does that when it reaches the use, so the variables' values at
	// that time pick the template.
	use->name = node.GetKeyValue(Name);
	return use;
}
