/*
 * Ties one entity's variables to the values its group shares. SetData and GetData copy one
 * variable at a time, through a GenericData on the stack, between the owner's NDataComponent and
 * the running game's GroupManager. Both are looked up on every call, so the group name is the only
 * state kept between calls.
 */
#include "GroupComponent.h"

#include "GroupManager.h"
#include "HalcyraGame.h"
#include "NDataComponent.h"

void GroupComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString NameKey("Name");
	NSerialComponent::ApplyDefinitionData(node);
	if (node.Pairs.exists(NameKey))
	{
		groupName = NHashedString(node.GetKeyValue(NameKey).GetText());
	}
}

NHashedString GroupComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Group");
	return Tag;
}

void GroupComponent::CollateSerialData(NDefFileNode&) {}

void GroupComponent::SetData(NHashedString name)
{
	NDataComponent* data = Resolve<NDataComponent>(this);
	GroupManager* manager = Manager();
	if (!data || !manager)
	{
		return;
	}
	GenericData value;
	data->GetValue(name, value);
	manager->SetData(groupName, name, value);
}

void GroupComponent::GetData(NHashedString name)
{
	NDataComponent* data = Resolve<NDataComponent>(this);
	if (!data)
	{
		return;
	}
	// Starts as the owner's own value: GroupManager::GetData leaves it alone when the group has
	// none, and the write at the end then puts back what was there.
	GenericData value;
	data->GetValue(name, value);
	if (GroupManager* manager = Manager())
	{
		manager->GetData(groupName, name, value);
	}
	data->SetValue(name, value);
}

GroupManager* GroupComponent::Manager()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? game->groupManager : nullptr;
}
