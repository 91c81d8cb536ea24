#pragma once

#include "DialogOption.h"
#include "NHandle.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilVector.h"

class BaseNode;
class DialogNode;
class ProviderNode;

// The talking side of a conversation: a tree of lines, choices, actions, queries and templates
// built from its "DialogProvider" definition, kept as a template, of which each conversation walks
// a fresh copy. A walk runs what it meets, collects the choices on the way and stops at the next
// line, whose text it looks up and resolves. Nothing is saved.
class NDialogProviderComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDialogProviderComponent, NSerialComponent)

public:
	// Template uses one advance may expand; a template that uses itself is cut off there.
	static constexpr int MaxTemplateExpansions = 256;
	// Conversations an action in a walk may start on this provider inside one another.
	static constexpr int MaxNestedWalks = 8;

	// What a node that runs outside code checks afterwards: whether the provider and its working
	// tree are still the ones it ran in.
	class WalkWatch
	{
	public:
		bool Holds() const;

	private:
		friend class NDialogProviderComponent;
		NHandle provider;
		unsigned int tree = 0;
	};

	NDialogProviderComponent();
	~NDialogProviderComponent() override;

	// Events, then a "DialogProvider" node becomes the template, or, with one already, renames its
	// root (by "Name") and adds its children to it.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Deletes the template and the working tree, with the choices and the line taken from it.
	void ClearTree();
	// A fresh working copy of the template, walked to its first line; false without a template
	// or a line.
	bool TryInitFromTemplate();
	// Applies the choice (an index of the options, or -1) and walks to the next line, appending
	// its text with append; false when the conversation has no further line.
	bool AdvanceDialog(int chosen, bool append, bool noBreak);
	// The walk from the cursor into it, and on after the cursor among the node's children and
	// upwards; true with the cursor at the next line, else false with the cursor null.
	bool RecurseDown(BaseNode*& cursor, bool unused);
	bool RecurseUp(BaseNode*& cursor, BaseNode* node);
	// False while the current line forbids closing.
	bool CanCloseDialog() const;

	// Replaces variables and control references in the text.
	void ParseVariables(NString& text);
	void ParseControls(NString& text);
	// ParseVariables on the attribute of the node and of all its descendants.
	void RecParseVariables(NDefFileNode& node, NHashedString key);
	BaseNode* BuildTree_Rec(const NDefFileNode& node, BaseNode* parent);

	// A part of a string's key as written in a definition; an empty one is the null name, that of
	// the keys before a file's first section.
	static NHashedString LocName(const NString& text);
	// The string of that key; false when it is missing and text is the not-found text, which is
	// shown as it stands: its brackets are no variable.
	static bool LocalizedText(const NString& file, const NString& section, const NString& key, NString& text);

	WalkWatch WatchWalk() const;
	// False, once an advance has expanded the most templates it may.
	bool TakeTemplateExpansion();

	const BaseNode* GetTemplate() const;
	const BaseNode* GetWorkingTree() const;
	const DialogNode* GetCurrentLine() const { return currentLine; }

	// The consumer in conversation with this provider; null when none.
	NHandle partner;
	// The working tree's root name, set with each line.
	NString speakerName;
	// The current line's text, lines joined by NoStop included.
	NString text;
	NUtilVector<DialogOption> options;
	// The option selected when a line with options opens.
	int defaultOption = 0;
	// Set by whoever opens a screen through the provider; not positive / -1 means the default
	// (64 characters per second, 3 lines, no minimum, 26 tiles of 8 pixels).
	float textSpeed = -1.0f;
	int lineCount = -1;
	int minLineCount = -1;
	int boxWidth = -1;

private:
	// What one node of the walk leaves: stay there, go on after it, or end.
	enum class WalkStep
	{
		Stay,
		After,
		End,
	};

	// Both walk directions in one loop: down into the cursor when up is null, else on after the
	// cursor among up's children.
	bool Walk(BaseNode*& cursor, BaseNode* up);
	// Lets the cursor's kind answer until a node stays, or the walk must go on after one, or end.
	WalkStep TraverseChain(BaseNode*& cursor);
	// The chosen option's children follow the current line; every option node goes.
	void ApplyChoice(int chosen);
	// One walk to the next line and the text it adds; false at the end or when the walk ended this
	// provider or its tree.
	bool AdvanceOnce(int chosen, bool append, bool noBreak);
	NString LineText(const DialogNode& line);
	// The working tree becomes the given one (or none); what pointed into the old one is dropped.
	void ReplaceWorkingTree(BaseNode* tree);

	ProviderNode* templateTree = nullptr;
	BaseNode* workingTree = nullptr;
	DialogNode* currentLine = nullptr;
	// Counts the working trees, so that a walk sees a tree replaced at the same address.
	unsigned int treeGeneration = 0;
	int expansionsLeft = MaxTemplateExpansions;
	int nestedWalks = 0;
};
