// libFuzzer target: any XML text read as one entity's definition through the engine's and then the
// game's creation tags, and its events run through the engine's and then the game's actions, must
// build, run and delete without fault: arguments that are no numbers, not finite or missing, entity
// tokens that name nothing and tags of neither table included.

#include <cstdint>
#include <utility>

#include "FuzzDefinitions.h"
#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "NCameraComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready =
	    (NString::SeedStandardSymbols(), NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation),
	     NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation),
	     NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction),
	     NLogicApplicator::AddActionCallback(HalcyraActionCallbacks::ExtendedAction), true);
	(void)Ready;
	const NDefFileNode root = FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);

	// A moving body with a camera, for the motion and shake lines to act on.
	NEntity entity;
	NEntity other;
	entity.AddComponent<NSpatialComponent>();
	entity.AddComponent<NCameraComponent>();
	other.AddComponent<NSpatialComponent>();
	FuzzDefinitions::Apply(&entity, root);
	// Named first and found again by handle: an event's actions may take components away.
	NUtilVector<std::pair<NHandle, NHashedString>> events;
	for (NComponent* component : entity.GetAllComponents())
	{
		NDefinedComponent* const defined = static_cast<NDefinedComponent*>(component);
		for (auto* event = defined->events.first(); event != nullptr; event = event->next())
		{
			events.push({defined->GetHandle(), event->entry.key});
		}
	}
	for (const auto& [handle, name] : events)
	{
		if (NDefinedComponent* const defined = Resolve<NDefinedComponent>(handle))
		{
			defined->RunEvent(name, entity.GetHandle(), other.GetHandle());
		}
	}
	while (NLogicCore::DeferredActions.count > 0)
	{
		NLogicCore::RunDeferredActions();
	}
	return 0;
}
