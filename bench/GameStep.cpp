#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "CachedDefinition.h"
#include "GameStepScene.h"
#include "HalcyraCreationCallbacks.h"
#include "NBaseGame.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NGameOctree.h"
#include "NSpatialComponent.h"

// One game step of a side-view room as the game runs it: 60 blocking boxes, the player stand-in
// running and jumping, and 50 actors thrown about that fall, bounce, push and come to rest on the
// room and on each other, each body stepped through its physics in the game's call order. The
// heap allocations per step stay at 0 once the shared lists have grown. The same room again with
// the game's objects in it: 10 pop-in blocks across the middle of the room that the thrown actors
// strike from below (blocks without data, so each strike pops them again and none stays solid).

static void BM_GameStep(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	{
		GameStepScene scene(*game);
		// Long enough for every list to grow and for the first throws to land.
		for (int i = 0; i < 600; ++i)
		{
			scene.Step();
		}
		const long before = AllocationCount();
		for (auto _ : state)
		{
			scene.Step();
		}
		state.counters["allocs_per_step"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	}
	delete NGameOctree::Instance;
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);

namespace
{
constexpr int POP_BLOCKS = 10;

const char* const POP_BLOCK = R"(<PopBlock>
  <Spatial/>
  <Collision Blocker="true"><Primitive Type="Box"><Extents><Vector X="8" Y="8" Z="1"/></Extents></Primitive></Collision>
  <Pop/>
</PopBlock>)";

// The objects, built through the entity factory as a room builds them.
class RoomObjects
{
public:
	RoomObjects()
	{
		// The tags of the engine and of the game, as the game's start-up registers them.
		if (NDefinitionApplicator::CreationCallbacks.count == 0)
		{
			NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
			NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation);
		}
		CacheDefinition("BenchPopBlock.ndd", POP_BLOCK);
		for (int i = 0; i < POP_BLOCKS; ++i)
		{
			Add("BenchPopBlock.ndd", NVec3(24.0f + 23.0f * (float)i, 120.0f, 0.0f));
		}
	}

private:
	void Add(const char* definition, const NVec3& at)
	{
		NEntity* object = NEntityFactory::BuildEntity<NEntity>(NHashedString(definition), NHandle());
		NSpatialComponent* spatial = object->GetComponent<NSpatialComponent>();
		spatial->currentState.position = at;
		spatial->Init();
		objects.emplace_back(object);
	}

	std::vector<std::unique_ptr<NEntity>> objects;
};
} // namespace

static void BM_GameStepWithObjects(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	{
		GameStepScene scene(*game);
		RoomObjects objects;
		for (int i = 0; i < 600; ++i)
		{
			scene.Step();
		}
		const long before = AllocationCount();
		for (auto _ : state)
		{
			scene.Step();
		}
		state.counters["allocs_per_step"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	}
	delete NGameOctree::Instance;
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_GameStepWithObjects)->Unit(benchmark::kMicrosecond);
