#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "NCollisionBox.h"
#include "NCollisionInterfaceController.h"
#include "NCollisionResult.h"
#include "NGameOctree.h"
#include "NUtilVector.h"

// World collision queries in a room of 60 blocking boxes and 20 triggers: a box sweeping through
// it, and a box's overlap query. Each reports its heap allocations per call, which stay at 0 once
// the scratch and result lists have grown.

namespace
{
// Places a shape where it was built.
class Spot : public NCollisionInterfaceController
{
public:
	explicit Spot(const NVec3& position) : position(position) {}
	NVec3 GetPosition() override { return position; }
	NQuat GetRotation() override { return NQuat(); }
	NVec3 GetScale() override { return NVec3(1, 1, 1); }
	NRTTIBase* GetCollisionOwner() override { return nullptr; }
	void OverrideCollisionResult(NCollisionResult&) override {}
	void OverrideSlideAlphas(float&, float&, bool) override {}

	NVec3 position;
};

bool Yes(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}

// Six rows of ten platforms, with a row of triggers in the corridor between the third and fourth.
class Room
{
public:
	Room()
	{
		for (int row = 0; row < 6; ++row)
		{
			for (int column = 0; column < 10; ++column)
			{
				Add(NVec3(16.0f + 24 * column, 20.0f + 36 * row, 0), NVec3(8, 4, 0))->blocksCallback = Yes;
			}
		}
		for (int trigger = 0; trigger < 20; ++trigger)
		{
			Add(NVec3(12.0f + 12 * trigger, 110, 0), NVec3(4, 4, 0))->respondsCallback = Yes;
		}
		mover = Add(NVec3(4, 110, 0), NVec3(4, 8, 0));
		mover->blocksCallback = Yes;
		results.noShrink = true;
	}

	NCollisionBox* Add(const NVec3& position, const NVec3& halfExtents)
	{
		spots.push_back(std::make_unique<Spot>(position));
		shapes.push_back(std::make_unique<NCollisionBox>());
		shapes.back()->controller = spots.back().get();
		shapes.back()->halfExtents = halfExtents;
		return shapes.back().get();
	}

	std::vector<std::unique_ptr<Spot>> spots;
	std::vector<std::unique_ptr<NCollisionBox>> shapes;
	NCollisionBox* mover = nullptr;
	NUtilVector<NCollisionResult> results;
};

template <class Query> void CountAllocations(benchmark::State& state, Query query)
{
	query();
	const long before = AllocationCount();
	for (auto _ : state)
	{
		query();
	}
	state.counters["allocs_per_call"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
} // namespace

// Down onto the fourth row, sliding along it through the triggers.
static void BM_BoxSweepThroughRoom(benchmark::State& state)
{
	Room room;
	NGameOctree* list = NGameOctree::GetInstance();
	CountAllocations(state,
	                 [&]()
	                 {
		                 room.results.count = 0;
		                 list->Sweep(room.results, room.mover, NVec3(4, 110, 0), NVec3(250, 100, 0), 0,
		                             0xFFFFFFFF);
		                 benchmark::DoNotOptimize(room.results.array);
	                 });
	state.counters["contacts"] = room.results.count - 1;
}
BENCHMARK(BM_BoxSweepThroughRoom);

static void BM_BoxIntersectsInRoom(benchmark::State& state)
{
	Room room;
	NGameOctree* list = NGameOctree::GetInstance();
	CountAllocations(state,
	                 [&]()
	                 {
		                 room.results.count = 0;
		                 list->Intersects(room.results, room.mover, NVec3(40, 100, 0), 0, 0xFFFFFFFF);
		                 benchmark::DoNotOptimize(room.results.array);
	                 });
	state.counters["overlaps"] = room.results.count;
}
BENCHMARK(BM_BoxIntersectsInRoom);
