#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchHalcyra.h"
#include "CachedDefinition.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "NDialogProviderComponent.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NPCComponent.h"
#include "NSpatialComponent.h"
#include "Player.h"

// Twenty non-player characters strolling in a compiled room, each of its own GUID, so of its own
// look and rhythm: one game step (their decisions, their walks swept against the room, the player
// standing on a platform above) and one render tick (their animations), with the heap allocations per frame. Needs
// a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do): characters are drawn with a material of
// their own.

namespace
{
constexpr int CHARACTERS = 20;
constexpr int WARM_UP_STEPS = 1 << 12;

const char* const VILLAGER = R"(<Villager>
  <Spatial><Scale><Vector X="16" Y="24" Z="1"/></Scale></Spatial>
  <Renderable/>
  <Camera/>
  <Sprite Name="Texture_NPCs" Sheet="npcsheet.bmp"/>
  <Anim>
    <Sequence Name="Idle" Duration="1" Loop="true" StartPlaying="true"><Frame X="0" Y="0" W="16" H="24"/></Sequence>
    <Sequence Name="Walk" Duration="0.5" Loop="true"><Frame X="16" Y="0" W="16" H="24" DX="3"/></Sequence>
  </Anim>
  <Collision Blocker="false">
    <Primitive Type="Box" Filter="100000"><Extents><Vector X="8" Y="12" Z="1"/></Extents></Primitive>
  </Collision>
  <Frob/>
  <NPC/>
</Villager>)";

// Along the floor, a dialog provider each (what the stroll needs of a conversation), set up as
// the "initnpc" action sets them up.
void AddVillagers(HalcyraGame& game)
{
	CacheDefinition("BenchVillager.ndd", VILLAGER);
	for (int i = 0; i < CHARACTERS; ++i)
	{
		HalcEntity* villager = NEntityFactory::BuildEntity<HalcEntity>(NHashedString("BenchVillager.ndd"), NHandle());
		villager->AddComponent<NGUIDComponent>()->SetGUID(0x92000100u + (unsigned)i);
		villager->AddComponent<NDialogProviderComponent>();
		NSpatialComponent* spatial = villager->GetComponent<NSpatialComponent>();
		spatial->currentState.position = NVec3(20.0f + 11.0f * (float)i, 147.0f, 0.0f);
		spatial->Init();
		villager->GetComponent<NPCComponent>()->Init();
		game.dynamicEntities.push(villager);
	}
}

void BM_NPCStroll(benchmark::State& state)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	CompileBenchRoom(*game);
	// On the platform, out of the characters' reach: its interaction prompt is not theirs to measure.
	game->player->spatialComp->currentState.position = NVec3(128.0f, 100.0f, 0.0f);
	game->player->TryGround(4.0f, 12.0f);
	AddVillagers(*game);
	for (int i = 0; i < WARM_UP_STEPS; ++i)
		RunFrameOfOneStep(*game);
	const long before = AllocationCount();
	for (auto _ : state)
		RunFrameOfOneStep(*game);
	state.counters["allocs_per_frame"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	int walking = 0;
	for (NEntity* entity : game->dynamicEntities)
		if (entity->GetComponent<NSpatialComponent>()->currentState.velocity.x != 0.0f)
			++walking;
	state.counters["walking"] = walking;
	game->ClearDynamicEntities(false);
}
BENCHMARK(BM_NPCStroll)->Unit(benchmark::kMicrosecond);
} // namespace
