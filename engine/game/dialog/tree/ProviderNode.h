#pragma once

#include "BaseNode.h"
#include "NString.h"

// The root of a dialog tree: the speaker's name and the provider that walks it. A template's root
// has no provider; the provider sets itself on its working copy.
class ProviderNode : public BaseNode
{
public:
	NDialogProviderComponent* GetProvider() override { return provider; }
	BaseNode* GetProviderNode() override { return this; }
	int GetType() const override { return Type_Provider; }
	BaseNode* OnTraversed(bool& remove) override;
	BaseNode* Clone(BaseNode* parent) const override;

	NString name;
	NDialogProviderComponent* provider = nullptr;
};
