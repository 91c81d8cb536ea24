#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "CachedDefinition.h"
#include "BulletComponent.h"
#include "GameStepScene.h"
#include "HalcyraCreationCallbacks.h"
#include "NBaseGame.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NGameOctree.h"
#include "NLogicApplicator.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"

// One game step of a side-view room as the game runs it: 60 blocking boxes, the player stand-in
// running and jumping, and 50 actors thrown about that fall, bounce, push and come to rest on the
// room and on each other, each body stepped through its physics in the game's call order. The
// heap allocations per step stay at 0 once the shared lists have grown. The same room again with
// the game's objects in it: 10 pop-in blocks across the middle of the room that the thrown actors
// strike from below (blocks without data, so each strike pops them again and none stays solid), and
// 10 bullet emitters along the ceiling firing down into the room, each a bullet every fifth of a second
// whose body is the game's bullet without its sprite (it bounces twice off what it meets, hurts what
// has health and goes after five seconds), about a hundred in flight. Steps in which a stream fires
// build a bullet, which allocates; the other steps are counted apart.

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
constexpr int EMITTERS = 10;

const char* const POP_BLOCK = R"(<PopBlock>
  <Spatial/>
  <Collision Blocker="true"><Primitive Type="Box"><Extents><Vector X="8" Y="8" Z="1"/></Extents></Primitive></Collision>
  <Pop/>
</PopBlock>)";

const char* const BULLET = R"(<Bullet>
  <Spatial/>
  <Collision Blocker="false" Sweep="FFFFFBFF">
    <Primitive Type="Box" Filter="400" Response="bounce"><Extents><Vector X="3" Y="3" Z="1"/></Extents></Primitive>
    <Event Name="OnTouch">
      <Action Text="damage Other 1"/>
      <Query Text="Bounces == 0">
        <True><Action Text="delete Self"/></True>
        <False><Action Text="dec Self Bounces 1"/></False>
      </Query>
    </Event>
  </Collision>
  <Timer><Timer Name="Life" Duration="5"><OnElapsed><Action Text="delete Self"/></OnElapsed></Timer></Timer>
  <Script><OnFullyLoaded><Action Text="timer Self start Life"/></OnFullyLoaded></Script>
  <Delete/>
</Bullet>)";

// The objects, built through the entity factory as a room builds them.
class RoomObjects
{
public:
	RoomObjects()
	{
		// The tags and actions of the engine and of the game, as the game's start-up registers them.
		if (NDefinitionApplicator::CreationCallbacks.count == 0)
		{
			NString::SeedStandardSymbols();
			NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
			NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation);
			NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
		}
		CacheDefinition("BenchPopBlock.ndd", POP_BLOCK);
		CacheDefinition("Bullet.ndd", BULLET);
		for (int i = 0; i < POP_BLOCKS; ++i)
		{
			Add("BenchPopBlock.ndd", NVec3(24.0f + 23.0f * (float)i, 120.0f, 0.0f));
		}
		for (int i = 0; i < EMITTERS; ++i)
		{
			NEntity* emitter = Add(nullptr, NVec3(30.0f + 22.0f * (float)i, 16.0f, 0.0f));
			emitter->AddComponent<BulletComponent>()->ApplyDefinitionData(Emitter(i));
		}
	}

	// A stream firing down and to one side by turns, each emitter a step later than the one before.
	static NDefFileNode Emitter(int i)
	{
		NDefFileNode stream;
		stream.Name = NHashedString("Stream");
		stream.Pairs.insert(NString("0.2"), NHashedString("Rate"));
		stream.Pairs.insert(NString(Text("%f", 0.0166667f * (float)i)), NHashedString("Phase"));
		stream.Pairs.insert(NString("90"), NHashedString("Speed"));
		stream.Pairs.insert(NString(i % 2 ? "-60" : "-120"), NHashedString("Angle"));
		stream.Pairs.insert(NString("2"), NHashedString("Bounces"));
		NDefFileNode node;
		node.Children.push(stream);
		return node;
	}

	// Whether a stream fired since the last call: its timer went up by its rate.
	bool Fired()
	{
		bool fired = false;
		for (size_t i = 0; i < timers.size(); ++i)
		{
			const float timer = emitters[i]->streams[0].timer;
			fired = fired || timer > timers[i];
			timers[i] = timer;
		}
		return fired;
	}

private:
	// Built from the definition, or a bare entity with a place without one.
	NEntity* Add(const char* definition, const NVec3& at)
	{
		NEntity* object = definition ? NEntityFactory::BuildEntity<NEntity>(NHashedString(definition), NHandle())
		                             : new NEntity();
		NSpatialComponent* spatial = object->AddComponent<NSpatialComponent>();
		spatial->currentState.position = at;
		spatial->Init();
		objects.emplace_back(object);
		if (!definition)
		{
			timers.push_back(0.0f);
			emitters.push_back(object->AddComponent<BulletComponent>());
		}
		return object;
	}

	std::vector<std::unique_ptr<NEntity>> objects;
	std::vector<BulletComponent*> emitters;
	std::vector<float> timers;
};
} // namespace

static void BM_GameStepWithObjects(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	{
		GameStepScene scene(*game);
		RoomObjects objects;
		// Long enough besides for the bullets' lists to have held the most that fly at once.
		for (int i = 0; i < 6000; ++i)
		{
			scene.Step();
		}
		objects.Fired();
		long quiet = 0;
		long quietSteps = 0;
		long bullets = 0;
		const long before = AllocationCount();
		for (auto _ : state)
		{
			const long stepStart = AllocationCount();
			scene.Step();
			if (!objects.Fired())
			{
				quiet += AllocationCount() - stepStart;
				++quietSteps;
			}
			bullets += game->dynamicEntities.count;
		}
		const double steps = static_cast<double>(state.iterations());
		state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / steps;
		state.counters["allocs_per_step_without_shots"] =
		    quietSteps > 0 ? static_cast<double>(quiet) / static_cast<double>(quietSteps) : 0.0;
		state.counters["bullets"] = static_cast<double>(bullets) / steps;
		game->ClearDynamicEntities(false);
	}
	delete NGameOctree::Instance;
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_GameStepWithObjects)->Unit(benchmark::kMicrosecond);
