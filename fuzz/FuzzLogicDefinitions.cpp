// libFuzzer target: any XML text read as component definitions with events, variables and
// query nodes must load, run its action and query lines (the engine's built-in actions first,
// as the game registers them), save and load back without fault.

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzDefinitions.h"
#include "NDataComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NRenderableComponent.h"

namespace
{
// The game's callback: what the engine does not take, it reads every argument of as an operand
// and as an entity token; "defer" queues its first argument as a line.
bool ReadArguments(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	for (unsigned int i = 1; i < tokens.count; ++i)
	{
		GenericData value;
		NLogicCore::GetDataFromLiteralOrVariable(self, other, tokens[i], value);
		NLogicCore::ResolveEntityFromToken(NHashedString(tokens[i].GetText()), self, other);
		NLogicCore::IncDataFromHandle(self, NHashedString(tokens[i].GetText()), value);
	}
	if (name == NHashedString("defer") && tokens.count > 1)
	{
		NLogicCore::DeferAction(tokens[1], self, other);
	}
	return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready =
	    (NString::SeedStandardSymbols(), NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction),
	     NLogicApplicator::AddActionCallback(ReadArguments), true);
	(void)Ready;
	const NDefFileNode root = FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);

	NEntity entity;
	NEntity other;
	NDataComponent* const component = entity.AddComponent<NDataComponent>();
	// Something for "delete" and "render" to act on.
	entity.AddComponent<NDeleteComponent>();
	entity.AddComponent<NRenderableComponent>();
	other.AddComponent<NDataComponent>();
	for (const NDefFileNode& node : root.Children)
	{
		component->ApplyDefinitionData(node);
		NLogicCore::QueryAmbiguous(node, component->GetHandle(), other.GetHandle());
	}
	for (auto* event = component->events.first(); event != nullptr; event = event->next())
	{
		component->RunEvent(event->entry.key, component->GetHandle(), other.GetHandle());
	}
	while (NLogicCore::DeferredActions.count > 0)
	{
		NLogicCore::RunDeferredActions();
	}

	NDefFileNode saved;
	component->SaveToSerialData(saved);
	other.GetComponent<NDataComponent>()->LoadFromSerialData(saved);
	return 0;
}
