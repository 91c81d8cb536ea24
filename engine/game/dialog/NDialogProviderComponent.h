#pragma once

#include <memory>

#include "NHandle.h"
#include "NSerialComponent.h"
#include "NString.h"

// The talking side of a conversation: it keeps its "DialogProvider" node as the template of its
// dialog tree, and each conversation walks a fresh copy of it. Walking the tree (lines, options,
// actions) comes with the dialog trees; until then no line is reached. Nothing is saved.
class NDialogProviderComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDialogProviderComponent, NSerialComponent)

public:
	NDialogProviderComponent();
	~NDialogProviderComponent() override;

	// Events, then the node becomes the template; a conversation under way keeps its copy.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Deletes the template and the working tree.
	void ClearTree();
	// A fresh working copy of the template; false, with none, without a template.
	bool TryInitFromTemplate();
	bool CanCloseDialog() const;

	const NDefFileNode* GetTemplate() const { return templateTree.get(); }
	const NDefFileNode* GetWorkingTree() const { return workingTree.get(); }

	// The consumer in conversation with this provider; null when none.
	NHandle partner;
	// The current line's text.
	NString text;
	// The option selected when a line with options opens.
	int defaultOption = 0;
	// Set by whoever opens a screen through the provider; not positive / -1 means the default
	// (64 characters per second, 3 lines, no minimum, 26 tiles of 8 pixels).
	float textSpeed = -1.0f;
	int lineCount = -1;
	int minLineCount = -1;
	int boxWidth = -1;

private:
	std::unique_ptr<NDefFileNode> templateTree;
	std::unique_ptr<NDefFileNode> workingTree;
};
