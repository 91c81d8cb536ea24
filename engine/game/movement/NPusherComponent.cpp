#include "NPusherComponent.h"

namespace
{
// More pushes than a body gathers in a crowded game step: its own move's, and those of the moves
// it is pushed through before its own step applies them.
const unsigned int PushesReserved = 16;

void ReadFlag(const NDefFileNode& node, const char* key, bool& flag)
{
	const NHashedString name(key);
	if (node.Pairs.exists(name))
	{
		flag = node.GetKeyValue(name) ^ "true";
	}
}
} // namespace

// The queue's storage is there from the start and stays, so that game steps allocate nothing.
NPusherComponent::NPusherComponent()
{
	pushAttempts.noShrink = true;
	pushAttempts.reserve(PushesReserved);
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
