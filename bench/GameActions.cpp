#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCount.h"
#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "NDefFile.h"
#include "NDefaultCreationCallbacks.h"
#include "NEntityFactory.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "TempFolder.h"

// The game's tables as content uses them: one "setvel" line through the game's action callback, as
// the logic core hands it over, and rooms' worth of entities built from a definition whose three
// tags only the game's creation callback knows, each with its heap allocations per call.

namespace
{
const NHashedString DefinitionName("GameTagged.ndd");

// A door that hides and pops in: three game tags and an event on the door.
void WriteDefinition(const std::string& path)
{
	NDefFile file;
	NDefFileNode& door = file.Root.AddChild();
	door.Name = NHashedString("Door");
	NDefFileNode& event = door.AddChild();
	event.Name = NHashedString("Event");
	event.Pairs.insert(NString("Opened"), NHashedString("Name"));
	NDefFileNode& action = event.AddChild();
	action.Name = NHashedString("Action");
	action.Pairs.insert(NString("teleport Player"), NHashedString("Text"));
	for (const char* tag : {"Hidden", "Pop"})
		file.Root.AddChild().Name = NHashedString(tag);
	file.SaveCooked(path.c_str());
}

// The definition in a content source of its own, the engine's and the game's creation callbacks
// and a save store, for the whole program.
class GameTaggedSource
{
public:
	GameTaggedSource() : folder("halcyra-bench")
	{
		WriteDefinition(folder.File("GameTagged.ndd"));
		NStreamMgr::GetInstance()->AddSourceFolder((folder.Path() + "/").c_str());
		NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
		NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation);
		NSerialResource::Instance = new NSerialResource();
	}

private:
	TempFolder folder;
};

void Release(std::vector<NEntity*>& entities)
{
	for (NEntity* entity : entities)
		delete entity;
	entities.clear();
}
} // namespace

// "setvel Self 100 -50": the table look-up, the entity token, the two numbers and the settled body.
static void BM_SetvelThroughTheGameTable(benchmark::State& state)
{
	NString::SeedStandardSymbols();
	NEntity body;
	body.AddComponent<NSpatialComponent>();
	NUtilVector<NString> tokens;
	for (const char* word : {"setvel", "Self", "100", "-50"})
		tokens.push(NString(word));
	const NHashedString name("setvel");
	const NHandle self = body.GetHandle();
	HalcyraActionCallbacks::ExtendedAction(name, tokens, self, NHandle());
	const long before = AllocationCount();
	for (auto _ : state)
		benchmark::DoNotOptimize(HalcyraActionCallbacks::ExtendedAction(name, tokens, self, NHandle()));
	state.counters["allocs_per_call"] =
	    benchmark::Counter((double)(AllocationCount() - before) / (double)state.iterations());
}
BENCHMARK(BM_SetvelThroughTheGameTable);

// Building 1,000 entities from the cached definition (and deleting them, untimed).
static void BM_BuildGameTaggedEntities(benchmark::State& state)
{
	static GameTaggedSource source;
	std::vector<NEntity*> entities{NEntityFactory::BuildEntity<NEntity>(DefinitionName, NHandle())};
	Release(entities);
	long allocations = 0;
	for (auto _ : state)
	{
		const long before = AllocationCount();
		for (int i = 0; i < 1000; ++i)
			entities.push_back(NEntityFactory::BuildEntity<NEntity>(DefinitionName, NHandle()));
		allocations += AllocationCount() - before;
		state.PauseTiming();
		Release(entities);
		state.ResumeTiming();
	}
	state.counters["allocs_per_entity"] = benchmark::Counter((double)allocations / (state.iterations() * 1000.0));
	state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BuildGameTaggedEntities)->Unit(benchmark::kMillisecond);
