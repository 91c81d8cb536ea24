#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "AllocationCount.h"
#include "NDataComponent.h"
#include "NDefFile.h"
#include "NDefaultCreationCallbacks.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"

// The road of the saved state: entities built from one cached definition of ten children, 500 of
// them saved into the store and the store written as the save file, and that file read back, each
// with its heap allocations per entity.

namespace
{
const NHashedString DefinitionName("Bench.ndd");

NDefFileNode& Child(NDefFileNode& parent, const char* name)
{
	NDefFileNode& child = parent.AddChild();
	child.Name = NHashedString(name);
	return child;
}

void Set(NDefFileNode& node, const char* key, const char* value)
{
	node.Pairs.insert(NString(value), NHashedString(key));
}

// A game object's definition: its identifier, four variables, a checkpoint with an event and the
// tags of the components it draws and moves with.
void WriteDefinition(const std::string& path)
{
	NDefFile file;
	Set(Child(file.Root, "GUID"), "GUID", "1A");
	NDefFileNode& data = Child(file.Root, "Data");
	const char* const variables[][3] = {{"Collected", "Bool", "false"},
	                                    {"Value", "Int", "5"},
	                                    {"Label", "String", "coin"},
	                                    {"Spin", "Float", "0.5"}};
	for (const auto& variable : variables)
	{
		NDefFileNode& datum = Child(data, "Datum");
		Set(datum, "Name", variable[0]);
		Set(datum, "Type", variable[1]);
		Set(datum, "Value", variable[2]);
	}
	NDefFileNode& event = Child(Child(file.Root, "Check"), "Event");
	Set(event, "Name", "OnTouched");
	Set(Child(event, "Action"), "Text", "add self Value 1");
	Child(file.Root, "Alleg");
	for (const char* tag : {"Spatial", "Sprite", "Anim", "Collision", "Physics", "Timer"})
	{
		Child(file.Root, tag);
	}
	file.SaveCooked(path.c_str());
}

// A private folder with the definition, registered as a content source, and the engine's
// creation callback; the save file lies in the same folder.
class BenchFolder
{
public:
	BenchFolder()
	{
		char pattern[] = "/tmp/halcyra-bench-XXXXXX";
		folder = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
		WriteDefinition(folder + "Bench.ndd");
		NStreamMgr::GetInstance()->AddSourceFolder(folder.c_str());
		NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
		NSerialResource::Instance = new NSerialResource();
	}
	~BenchFolder()
	{
		for (const char* name : {"Bench.ndd", "autosave.nsd"})
		{
			unlink((folder + name).c_str());
		}
		rmdir(folder.c_str());
	}
	BenchFolder(const BenchFolder&) = delete;
	BenchFolder& operator=(const BenchFolder&) = delete;

	std::string SavePath() const { return folder + "autosave.nsd"; }

private:
	std::string folder;
};

BenchFolder& Folder()
{
	static BenchFolder folder;
	return folder;
}

std::vector<NEntity*> Build(int count)
{
	std::vector<NEntity*> entities;
	for (int i = 0; i < count; i++)
	{
		entities.push_back(NEntityFactory::BuildEntity<NEntity>(DefinitionName, NHandle()));
	}
	return entities;
}

void Release(std::vector<NEntity*>& entities)
{
	for (NEntity* entity : entities)
	{
		delete entity;
	}
	entities.clear();
}

// Entities of their own identifiers, one variable changed on each.
std::vector<NEntity*> Saveable(int count)
{
	std::vector<NEntity*> entities = Build(count);
	for (int i = 0; i < count; i++)
	{
		entities[i]->GetComponent<NGUIDComponent>()->SetGUID(i);
		GenericData value;
		value.type = GenericData::Int;
		value.data.intValue = i;
		entities[i]->GetComponent<NDataComponent>()->SetValue(NHashedString("Value"), value);
	}
	return entities;
}

void SaveAll(const std::vector<NEntity*>& entities, const std::string& path)
{
	for (NEntity* entity : entities)
	{
		NEntityFactory::SaveEntity(entity);
	}
	NSerialResource::Instance->SaveToDisk(path.c_str());
}

void CountPerEntity(benchmark::State& state, long allocations, int entities)
{
	state.counters["allocs_per_entity"] =
	    benchmark::Counter((double)allocations / ((double)state.iterations() * entities));
	state.SetItemsProcessed(state.iterations() * entities);
}
} // namespace

// Building 1,000 entities from the cached definition (and deleting them, untimed).
static void BM_BuildEntities(benchmark::State& state)
{
	// The first build loads the definition into the cache.
	Folder();
	std::vector<NEntity*> first = Build(1);
	Release(first);
	long allocations = 0;
	for (auto _ : state)
	{
		const long before = AllocationCount();
		std::vector<NEntity*> entities = Build(1000);
		allocations += AllocationCount() - before;
		state.PauseTiming();
		Release(entities);
		state.ResumeTiming();
	}
	CountPerEntity(state, allocations, 1000);
}
BENCHMARK(BM_BuildEntities)->Unit(benchmark::kMillisecond);

// Saving 500 entities into the store and writing the save file.
static void BM_SaveEntitiesAndWrite(benchmark::State& state)
{
	const std::string path = Folder().SavePath();
	std::vector<NEntity*> entities = Saveable(500);
	long allocations = 0;
	for (auto _ : state)
	{
		const long before = AllocationCount();
		SaveAll(entities, path);
		allocations += AllocationCount() - before;
	}
	CountPerEntity(state, allocations, 500);
	Release(entities);
}
BENCHMARK(BM_SaveEntitiesAndWrite)->Unit(benchmark::kMillisecond);

// Reading that file of 500 entities back into the store.
static void BM_LoadFromDisk(benchmark::State& state)
{
	const std::string path = Folder().SavePath();
	std::vector<NEntity*> entities = Saveable(500);
	SaveAll(entities, path);
	Release(entities);
	long allocations = 0;
	for (auto _ : state)
	{
		const long before = AllocationCount();
		NSerialResource::Instance->LoadFromDisk(path.c_str());
		allocations += AllocationCount() - before;
	}
	CountPerEntity(state, allocations, 500);
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);
