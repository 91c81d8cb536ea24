// libFuzzer target: any XML text read as a character's definition must build its dialog tree
// and be talked through to the end, choosing each offered option in turn, with its actions,
// queries and templates run (the engine's built-in actions, as the game registers them), then
// closed, without fault and in bounded time.

#include <cstdint>

#include "FuzzDefinitions.h"
#include "NDataComponent.h"
#include "NDefFileNode.h"
#include "NDefaultActionCallbacks.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"

namespace
{
// Lines one conversation may take before the target calls it long enough.
const int MaxLines = 64;

// The definition's provider and data nodes, at the top or one level down, to the talker's own
// components; other tags are other targets' business.
void ApplyDialog(const NDefFileNode& node, NDialogProviderComponent& provider, NDataComponent& data,
                 int depth)
{
	static const NHashedString ProviderTag("DialogProvider"), DataTag("Data");
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name == ProviderTag)
			provider.ApplyDefinitionData(child);
		else if (child.Name == DataTag)
			data.ApplyDefinitionData(child);
		else if (depth > 0)
			ApplyDialog(child, provider, data, depth - 1);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready =
	    (NString::SeedStandardSymbols(),
	     NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction), true);
	(void)Ready;
	const NDefFileNode root = FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);

	NEntity talker;
	NEntity listener;
	NDataComponent* variables = talker.AddComponent<NDataComponent>();
	listener.AddComponent<NDataComponent>();
	NDialogProviderComponent* provider = talker.AddComponent<NDialogProviderComponent>();
	ApplyDialog(root, *provider, *variables, 1);
	NDialogConsumerComponent* consumer = listener.AddComponent<NDialogConsumerComponent>();
	const NHandle providerHandle = provider->GetHandle();
	const NHandle consumerHandle = consumer->GetHandle();
	NLogicCore::Action("initdialog", talker.GetHandle(), listener.GetHandle());
	for (int line = 0; line < MaxLines; ++line)
	{
		provider = Cast<NDialogProviderComponent>(providerHandle);
		if (!provider || !provider->GetCurrentLine())
			break;
		const int chosen = provider->options.count > 0 ? line % (int)provider->options.count : -1;
		provider->AdvanceDialog(chosen, false, false);
	}
	if (NDialogConsumerComponent* closing = Cast<NDialogConsumerComponent>(consumerHandle))
		closing->CloseDialog();
	while (NLogicCore::DeferredActions.count > 0)
		NLogicCore::RunDeferredActions();
	return 0;
}
