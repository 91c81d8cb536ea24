#include "NDialogProviderComponent.h"

NDialogProviderComponent::NDialogProviderComponent() = default;

NDialogProviderComponent::~NDialogProviderComponent() = default;

void NDialogProviderComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	templateTree = std::make_unique<NDefFileNode>(node);
}

NHashedString NDialogProviderComponent::GetSerialDataTag()
{
	static const NHashedString Tag("DialogProvider");
	return Tag;
}

void NDialogProviderComponent::CollateSerialData(NDefFileNode&) {}

void NDialogProviderComponent::ClearTree()
{
	templateTree.reset();
	workingTree.reset();
}

bool NDialogProviderComponent::TryInitFromTemplate()
{
	workingTree = templateTree ? std::make_unique<NDefFileNode>(*templateTree) : nullptr;
	return workingTree != nullptr;
}

// Nothing holds a conversation open yet.
bool NDialogProviderComponent::CanCloseDialog() const
{
	return true;
}
