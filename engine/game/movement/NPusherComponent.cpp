#include "NPusherComponent.h"

namespace
{
void ReadFlag(const NDefFileNode& node, const char* key, bool& flag)
{
	const NHashedString name(key);
	if (node.Pairs.exists(name))
	{
		flag = node.GetKeyValue(name) ^ "true";
	}
}
} // namespace

NPusherComponent::NPusherComponent()
{
	pushAttempts.noShrink = true;
}

void NPusherComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	ReadFlag(node, "CanPush", canPush);
	ReadFlag(node, "CanBePushed", canBePushed);
}

NHashedString NPusherComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Pusher");
	return Tag;
}

void NPusherComponent::CollateSerialData(NDefFileNode&) {}

void NPusherComponent::QueuePushAttempt(NHandle target, NVec3 push)
{
	pushAttempts.push(PushAttempt{target, push});
}
