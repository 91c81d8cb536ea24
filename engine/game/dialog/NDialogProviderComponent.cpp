/*
 * Walks a tree of dialog nodes from one line to the next and turns each line found into finished
 * text. Nodes run as the walk meets them and may take themselves out, so a conversation uses up a
 * clone while the template stays whole. AdvanceDialog repeats AdvanceOnce for joined lines; each
 * pass applies the choice, lets Walk find the next line and builds its text. An action met on the
 * way may replace the tree or delete the component, so a WalkWatch taken beforehand is checked
 * before members are touched again.
 */
#include "NDialogProviderComponent.h"

#include "DialogNode.h"
#include "DialogTextVariables.h"
#include "DialogTreeBuilder.h"
#include "NDataComponent.h"
#include "NEntity.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "OptionNode.h"
#include "ProviderNode.h"

NDialogProviderComponent::NDialogProviderComponent() = default;

NDialogProviderComponent::~NDialogProviderComponent()
{
	delete templateTree;
	delete workingTree;
}

bool NDialogProviderComponent::WalkWatch::Holds() const
{
	const NDialogProviderComponent* alive = Cast<NDialogProviderComponent>(provider);
	// A restart from the template raises the generation twice, once for clearing and once for the
	// clone: a watch taken at 3 then finds 5 and no longer holds.
	return alive && alive->treeGeneration == tree;
}

NDialogProviderComponent::WalkWatch NDialogProviderComponent::WatchWalk() const
{
	WalkWatch watch;
	watch.provider = GetHandle();
	watch.tree = treeGeneration;
	return watch;
}

void NDialogProviderComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	static const NHashedString ProviderTag("DialogProvider"), Name("Name");
	if (node.Name != ProviderTag)
		return;
	if (!templateTree)
	{
		templateTree = static_cast<ProviderNode*>(BuildTree_Rec(node, nullptr));
		return;
	}
	if (node.Pairs.find(Name))
		templateTree->name = node.GetKeyValue(Name);
	for (const NDefFileNode& child : node.Children)
	{
		if (BaseNode* built = BuildTree_Rec(child, templateTree))
			templateTree->children.push(built);
	}
}

BaseNode* NDialogProviderComponent::BuildTree_Rec(const NDefFileNode& node, BaseNode* parent)
{
	return DialogTreeBuilder::Build(node, parent, this);
}

NHashedString NDialogProviderComponent::GetSerialDataTag()
{
	static const NHashedString Tag("DialogProvider");
	return Tag;
}

void NDialogProviderComponent::CollateSerialData(NDefFileNode&) {}

const BaseNode* NDialogProviderComponent::GetTemplate() const
{
	return templateTree;
}

const BaseNode* NDialogProviderComponent::GetWorkingTree() const
{
	return workingTree;
}

void NDialogProviderComponent::ReplaceWorkingTree(BaseNode* tree)
{
	delete workingTree;
	workingTree = tree;
	++treeGeneration;
	currentLine = nullptr;
	options.clear();
	defaultOption = 0;
}

void NDialogProviderComponent::ClearTree()
{
	delete templateTree;
	templateTree = nullptr;
	ReplaceWorkingTree(nullptr);
}

bool NDialogProviderComponent::TryInitFromTemplate()
{
	// Done before the template is looked for, so that a provider without one does not keep an old
	// conversation.
	ReplaceWorkingTree(nullptr);
	if (!templateTree)
		return false;
	ProviderNode* tree = static_cast<ProviderNode*>(templateTree->Clone(nullptr));
	tree->provider = this;
	ReplaceWorkingTree(tree);
	return AdvanceDialog(-1, false, false);
}

bool NDialogProviderComponent::CanCloseDialog() const
{
	return !currentLine || !currentLine->noClose;
}

NHashedString NDialogProviderComponent::LocName(const NString& text)
{
	return text.byteLength > 0 ? NHashedString(text.GetText()) : NHashedString();
}

bool NDialogProviderComponent::TakeTemplateExpansion()
{
	if (expansionsLeft <= 0)
		return false;
	--expansionsLeft;
	return true;
}

// Lines that go straight on (NoStop) join in a loop, never by recursion: a template of such
// lines that uses itself stops at the expansion bound instead of at the stack's end.
bool NDialogProviderComponent::AdvanceDialog(int chosen, bool append, bool noBreak)
{
	if (nestedWalks >= MaxNestedWalks)
	{
		NLogger::Log(
		    Text("A dialog of %s starts itself from its own actions more than %d times; it ends there",
		         speakerName.GetText(), MaxNestedWalks));
		return false;
	}
	expansionsLeft = MaxTemplateExpansions;
	const WalkWatch watch = WatchWalk();
	++nestedWalks;
	bool reached = AdvanceOnce(chosen, append, noBreak);
	// AdvanceOnce answers false when the provider or its tree is gone, so currentLine is read only
	// while it is valid. The noBreak of the line just shown decides the join: "One" and "Two"
	// become "OneTwo" with it, and two rows without it.
	while (reached && currentLine->noStop)
		reached = AdvanceOnce(-1, true, currentLine->noBreak);
	// An action of the walk may have ended this provider: nothing of it is touched then.
	if (Cast<NDialogProviderComponent>(watch.provider) == this)
		--nestedWalks;
	return reached && watch.Holds();
}

bool NDialogProviderComponent::AdvanceOnce(int chosen, bool append, bool noBreak)
{
	BaseNode* cursor = workingTree;
	if (currentLine)
	{
		cursor = currentLine;
		// The chosen option's children must hang below the current line before the walk, which
		// starts at that line and goes down into them.
		ApplyChoice(chosen);
	}
	// Emptied only after ApplyChoice, which still needs the nodes listed here.
	options.clear();
	defaultOption = 0;
	if (!cursor)
		return false;
	const WalkWatch watch = WatchWalk();
	const bool reached = RecurseDown(cursor, false);
	// Comes before any member is written: the walk may have deleted this component, or put a new
	// tree in place whose current line must not be overwritten.
	if (!watch.Holds())
		return false;
	if (!reached)
	{
		currentLine = nullptr;
		return false;
	}
	// The cast holds because Walk answers true only on a node of Type_Dialog.
	currentLine = static_cast<DialogNode*>(cursor);
	speakerName = static_cast<ProviderNode*>(workingTree)->name;
	const NString line = LineText(*currentLine);
	// An empty appended line leaves the text as it was, without a trailing line break.
	if (!append)
		text = line;
	else if (line.byteLength > 0)
		text = noBreak ? text + line : text + "\n" + line;
	return watch.Holds();
}

NString NDialogProviderComponent::LineText(const DialogNode& line)
{
	NString shown = line.text;
	if (!line.noLoc && !LocalizedText(line.file, line.section, line.text, shown))
		return shown;
	// Variables go first, so that a \n escape or an image mark inside a value is resolved along
	// with the rest of the line.
	ParseVariables(shown);
	if (shown.Find(NString("\\n"), 0) >= 0)
		shown = NString::ResolveEscapeChars(shown);
	if (shown.Find(NString("<img>"), 0) >= 0)
		shown = NString::ResolveMarkup(shown);
	return shown;
}

bool NDialogProviderComponent::LocalizedText(const NString& file, const NString& section, const NString& key,
                                             NString& text)
{
	NLocMgr* loc = NLocMgr::GetInstance();
	const NHashedString fileName = LocName(file), sectionName = LocName(section), keyName = LocName(key);
	text = loc->GetString(fileName, sectionName, keyName);
	bool inLanguage = false;
	return loc->HasString(fileName, sectionName, keyName, inLanguage);
}

// With three options and choice 1, all three leave the tree and are deleted, and the children of
// the middle one pass to the current line. An index past the last option deletes them all and
// adopts nothing; a negative one leaves them in place.
void NDialogProviderComponent::ApplyChoice(int chosen)
{
	if (chosen < 0)
		return;
	for (unsigned int i = 0; i < options.count; ++i)
	{
		OptionNode* option = options[i].node;
		options[i].node = nullptr;
		if (!option)
			continue;
		option->LeaveParent();
		if ((int)i == chosen)
		{
			// The entity's variables go back to the state stored with the option, so what later
			// nodes of the walk changed does not carry into the chosen branch.
			if (NDataComponent* data = Resolve<NDataComponent>(this))
				data->variables = option->savedVariables;
			for (BaseNode* child : option->children)
				currentLine->Adopt(child);
			// These children now belong to the current line, so the option lets go of them before
			// it is deleted.
			option->children.clear();
		}
		delete option;
	}
}

bool NDialogProviderComponent::RecurseDown(BaseNode*& cursor, bool)
{
	return Walk(cursor, nullptr);
}

bool NDialogProviderComponent::RecurseUp(BaseNode*& cursor, BaseNode* node)
{
	return Walk(cursor, node);
}

bool NDialogProviderComponent::Walk(BaseNode*& cursor, BaseNode* up)
{
	bool after = up != nullptr;
	for (;;)
	{
		if (!after)
		{
			const WalkStep step = TraverseChain(cursor);
			if (step == WalkStep::End)
			{
				cursor = nullptr;
				return false;
			}
			if (step == WalkStep::Stay)
			{
				// The walk starts on the current line itself, so that one is passed through
				// instead of being found again.
				if (cursor->GetType() == BaseNode::Type_Dialog && cursor != currentLine)
					return true;
				if (BaseNode* child = cursor->TraverseChildren() ? cursor->FirstEnterableChild(0) : nullptr)
				{
					cursor = child;
					continue;
				}
			}
			up = cursor->parent;
		}
		// On after the cursor among up's children, then upwards.
		BaseNode* next = nullptr;
		while (up && !next)
		{
			// With children A and B, a cursor at A looks from index 1 and finds B; at B nothing is
			// left, so the parent becomes the cursor and the search goes on one level up. Running
			// out of parents ends the conversation.
			next = up->TraverseChildren() ? up->FirstEnterableChild((unsigned int)(up->IndexOf(cursor) + 1))
			                              : nullptr;
			if (!next)
			{
				cursor = up;
				up = up->parent;
			}
		}
		if (!next)
		{
			cursor = nullptr;
			return false;
		}
		cursor = next;
		after = false;
	}
}

// A node that took itself out as the last of its parent's children leaves the walk to go on
// after that parent: entering the parent again would show its lines a second time.
NDialogProviderComponent::WalkStep NDialogProviderComponent::TraverseChain(BaseNode*& cursor)
{
	for (;;)
	{
		// Read before the node runs, because afterwards the node may be out of the tree, and the
		// comparison below needs its old parent.
		BaseNode* const parent = cursor->parent;
		bool remove = false;
		BaseNode* const next = cursor->OnTraversed(remove);
		if (!remove)
			return next ? WalkStep::Stay : WalkStep::End;
		delete cursor;
		// The node that takes the removed one's place is asked in turn, until one stays.
		cursor = next;
		if (!next)
			return WalkStep::End;
		if (next == parent)
			return WalkStep::After;
	}
}

void NDialogProviderComponent::ParseVariables(NString& text)
{
	DialogTextVariables::ReplaceVariables(text, *this);
}

void NDialogProviderComponent::ParseControls(NString& text)
{
	DialogTextVariables::ReplaceControls(text);
}

void NDialogProviderComponent::RecParseVariables(NDefFileNode& node, NHashedString key)
{
	// The value is changed in place; a node without the attribute still passes the search on to
	// its children.
	if (auto* value = node.Pairs.find(key))
		ParseVariables(value->entry.value);
	for (NDefFileNode& child : node.Children)
		RecParseVariables(child, key);
}
