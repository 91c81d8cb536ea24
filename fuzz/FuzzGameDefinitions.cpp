// libFuzzer target: any XML text read as one entity's definition, passed through the randomizer's
// rewriting as the definition cache passes it (its opportunities placed on a cooked copy of itself),
// then through the engine's and then the game's creation tags, its loading finished as the entity
// factory finishes it, its events run through the engine's and then the game's actions and a few
// game steps ticked (a short one and one of a thousand seconds, in which the bullet emitters fire
// what falls due), must build, run and delete without fault or hang: arguments that are no numbers,
// not finite or missing, entity tokens that name nothing and tags of neither table included. Sprites
// load their sheets as GL textures from the game's packs, so this target needs a display.

#include <cstdint>
#include <utility>

#include "FuzzDefinitions.h"
#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "HalcyraGame.h"
#include "NBaseGame.h"
#include "NCameraComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "NTickableManager.h"

namespace
{
// The game step of the application's tick list; what it builds the application owns.
void Step(float seconds)
{
	NTickableManager* ticks = NTickableManager::GetInstance();
	ticks->Tick_CalcUpdate(seconds, NTickGroup_Game);
	ticks->Tick_CommitUpdate(seconds, NTickGroup_Game);
}

// The definition as the cache keeps it with the randomizer on: each slot of the location placed on
// the cooked copy of the definition (the shop slots crossed), read as the running game reads it.
NDefFileNode Randomized(const NDefFileNode& root)
{
	static const char* const Location = "KRV_EntInst_f0000000.ndd";
	static const char* const Item = "KRV_EntInst_f0000001.ndd";
	static HalcyraGame* const halcyra = new HalcyraGame();
	NDefFile item;
	item.Root = root;
	item.SaveCooked(FuzzFiles::Write(Item, nullptr, 0).c_str());
	halcyra->randomization.ClearRandomizer();
	const std::pair<const char*, const char*> slots[] = {{"", ""}, {"tier1", "tier2"}, {"tier2", "tier1"}};
	for (const auto& [at, from] : slots)
		halcyra->randomization.Placements.insert(MappedRandomOpportunity(Item, from),
		                                         MappedRandomOpportunity(Location, at));
	NCore* const running = NCore::Instance;
	NCore::Instance = halcyra;
	NDefFile file;
	file.Root = root;
	Randomization::DelegateTarget(file, NHashedString(Location));
	NCore::Instance = running;
	return file.Root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// The owner of what the components build, bullets above all; the renderer starts under it.
	static NBaseGame game;
	NCore::Instance = &game;
	static const bool Ready =
	    (FuzzRenderer::Start(), FuzzFiles::AddGamePacks(), NString::SeedStandardSymbols(),
	     NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation),
	     NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation),
	     NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction),
	     NLogicApplicator::AddActionCallback(HalcyraActionCallbacks::ExtendedAction), true);
	(void)Ready;
	const NDefFileNode root = Randomized(FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size));

	// A moving body with a camera, for the motion and shake lines to act on.
	NEntity entity;
	NEntity other;
	entity.AddComponent<NSpatialComponent>();
	entity.AddComponent<NCameraComponent>();
	other.AddComponent<NSpatialComponent>();
	FuzzDefinitions::Apply(&entity, root);
	NEntityFactory::PostBuildEntity(&entity, NHashedString(), NHandle());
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
	for (const float seconds : {0.015625f, 1000.0f})
	{
		Step(seconds);
	}
	game.ClearDynamicEntities(false);
	return 0;
}
