/*
 * Offers a choice when the walk reaches it: it resolves the key, looks up the text and adds both
 * text and node to the provider's options.
 */
#include "OptionNode.h"

#include "NDataComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntity.h"

BaseNode* OptionNode::OnTraversed(bool&)
{
	NDialogProviderComponent* provider = GetProvider();
	if (!provider)
		return this;
	provider->ParseVariables(text);
	NString shown;
	if (NDialogProviderComponent::LocalizedText(file, section, text, shown))
		provider->ParseVariables(shown);
	provider->options.push(DialogOption{shown, this});
	// Must follow the push: the third option gets index 2. Of several defaults the last one wins.
	if (isDefault)
		provider->defaultOption = (int)provider->options.count - 1;
	const NDataComponent* data = Resolve<NDataComponent>(provider);
	// Without a data component the map is emptied, so nothing from an earlier offer remains.
	savedVariables = data ? data->variables : NUtilMap<GenericData, NHashedString>();
	return this;
}

BaseNode* OptionNode::Clone(BaseNode* newParent) const
{
	OptionNode* copy = new OptionNode();
	copy->parent = newParent;
	copy->text = text;
	copy->section = section;
	copy->file = file;
	copy->isDefault = isDefault;
	CloneChildrenInto(copy);
	return copy;
}
