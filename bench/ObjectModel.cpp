/*
 * Times three paths of the engine's object model: finding a component through its base class,
 * turning a handle back into a pointer, and ticking a list of prioritised objects. The small
 * classes here exist only to give those paths something to work on.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "NEntity.h"
#include "NTickableBase.h"
#include "NTickableManager.h"

namespace
{
class BenchShape : public NComponent
{
	NRTTI_DECLARE(BenchShape, NComponent)
};

class BenchCircle : public BenchShape
{
	NRTTI_DECLARE(BenchCircle, BenchShape)
};

class BenchOther : public NComponent
{
	NRTTI_DECLARE(BenchOther, NComponent)
};

class BenchTickable : public NTickableBase
{
public:
	explicit BenchTickable(int priority) : NTickableBase(NTickGroup_Game) { SetPriority(priority); }
	void Tick_CalcUpdate(float time, unsigned char) override { sum += time; }
	void Tick_CommitUpdate(float, unsigned char) override {}
	float sum = 0.0f;
};
} // namespace

// A base-class look-up after the first one is a single map search.
static void BM_GetComponentByBaseClass(benchmark::State& state)
{
	NEntity entity;
	// An unrelated component goes in first, so the entity also holds one that does not match
	// BenchShape.
	entity.AddComponent<BenchOther>();
	entity.AddComponent<BenchCircle>();
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(entity.GetComponent<BenchShape>());
	}
}
BENCHMARK(BM_GetComponentByBaseClass);

// Resolving a handle among many live objects.
static void BM_ResolveHandle(benchmark::State& state)
{
	std::vector<NEntity> entities(state.range(0));
	// The vector already has its full size, so no later growth moves the entity behind this
	// handle; with 1024 entities it is number 512.
	NHandle handle = entities[entities.size() / 2].GetHandle();
	for (auto _ : state)
	{
		benchmark::DoNotOptimize((NRTTIBase*)handle);
	}
}
BENCHMARK(BM_ResolveHandle)->Arg(16)->Arg(1024);

// One game-list tick: presort, then both phases.
static void BM_TickGameList(benchmark::State& state)
{
	std::vector<BenchTickable*> entries;
	for (int i = 0; i < state.range(0); ++i)
	{
		// Priorities repeat 0 to 6 in creation order, so the entries are not created in sorted
		// order.
		entries.push_back(new BenchTickable(i % 7));
	}
	NTickableManager* manager = NTickableManager::GetInstance();
	for (auto _ : state)
	{
		manager->Tick_Presort(NTickGroup_Game);
		manager->Tick_CalcUpdate(0.016f, NTickGroup_Game);
		manager->Tick_CommitUpdate(0.016f, NTickGroup_Game);
	}
	for (BenchTickable* entry : entries)
	{
		delete entry;
	}
}
BENCHMARK(BM_TickGameList)->Arg(64)->Arg(1024);
