#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "BuildBoxBody.h"
#include "NCollisionComponent.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

// One game step of one entity: its spatial component's Integrate, whose swept move crosses a room
// of 60 blocking boxes, each an entity built from definition nodes as the engine builds them. The
// heap allocations per step stay at 0 once the shared lists have grown.

namespace
{
const float Step = 1.0f / 60.0f;

// An entity with a spatial component at the position and a main box of that half size.
std::unique_ptr<NEntity> Body(const NVec3& position, const NVec3& halfExtents, bool blocker)
{
	std::unique_ptr<NEntity> entity = std::make_unique<NEntity>();
	BuildBoxBody(*entity, position, halfExtents, blocker);
	return entity;
}

// Six rows of ten platforms; the mover drops onto the fourth row and slides along it.
class Room
{
public:
	Room()
	{
		for (int row = 0; row < 6; ++row)
		{
			for (int column = 0; column < 10; ++column)
			{
				bodies.push_back(Body(NVec3(16.0f + 24 * column, 20.0f + 36 * row, 0), NVec3(8, 4, 0), true));
			}
		}
		bodies.push_back(Body(start, NVec3(4, 8, 0), false));
		mover = bodies.back()->GetComponent<NSpatialComponent>();
	}
	~Room()
	{
		for (std::unique_ptr<NEntity>& body : bodies)
		{
			body->GetComponent<NCollisionComponent>()->DeletePrimitives();
		}
	}

	// Back to the start, then one step.
	void Integrate()
	{
		mover->currentState.position = start;
		mover->currentState.velocity = NVec3(246, 10, 0) * (1.0f / Step);
		mover->Init();
		mover->Integrate(Step);
	}

	const NVec3 start{4, 110, 0};
	std::vector<std::unique_ptr<NEntity>> bodies;
	NSpatialComponent* mover = nullptr;
};
} // namespace

static void BM_IntegrateAcrossRoom(benchmark::State& state)
{
	Room room;
	room.Integrate();
	const long before = AllocationCount();
	for (auto _ : state)
	{
		room.Integrate();
		benchmark::DoNotOptimize(room.mover->currentState.position);
	}
	state.counters["allocs_per_step"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.counters["contacts"] = NSpatialComponent::Results.count - 1;
}
BENCHMARK(BM_IntegrateAcrossRoom);
