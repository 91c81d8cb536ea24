#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "HalcyraGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NPhysicsComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "NTickableManager.h"
#include "Player.h"

// The player's per-draw answers as the renderer asks them every frame: the sheet frame ("uvMat")
// and the quantized world-view-projection ("wvpMat"), over a cycle of side-view and overworld
// states so that every branch of the frame choice is taken. The mappings belong to no program, so
// the cost is the answering alone; the heap allocations per answer pair stay at 0.

namespace
{
struct Pose
{
	bool overworld;
	bool grounded;
	float velocityX;
	float velocityY;
	float deathTimer;
	float landTimer;
	float idleAnimTimer;
};

constexpr Pose POSES[] = {
    {false, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},   {false, true, 60.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {false, false, 0.0f, -120.0f, 0.0f, 0.0f, 0.0f}, {false, false, 0.0f, 120.0f, 0.0f, 0.0f, 0.0f},
    {false, true, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f},  {false, true, 0.0f, 0.0f, 0.0f, 0.0f, 5.5f},
    {false, true, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},   {true, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

void BM_PlayerRenderAnswers(benchmark::State& state)
{
	HalcyraGame* game = new HalcyraGame();
	NCore::Instance = game;
	NCamera camera;
	camera.toggleOrthographic(true, 224.0f);
	{
		Player* player = new Player();
		player->cameraComp->camera = &camera;
		NShaderParamMapping uv("uvMat", nullptr, ESPT_MATRIX, 1);
		NShaderParamMapping wvp("wvpMat", nullptr, ESPT_MATRIX, 1);
		unsigned int pose = 0;
		auto answer = [&]
		{
			const Pose& p = POSES[pose++ % (sizeof POSES / sizeof POSES[0])];
			OVERWORLD_MOTION = p.overworld;
			player->physicsComp->grounded = p.grounded;
			player->spatialComp->currentState.velocity = NVec3(p.velocityX, p.velocityY, 0.0f);
			player->deathTimer = p.deathTimer;
			player->landTimer = p.landTimer;
			player->idleAnimTimer = p.idleAnimTimer;
			player->walkPhase += 0.25f;
			player->overworldAnimTimer += 0.0625f;
			player->SetParam(&uv, NHashedString(), player);
			player->SetParam(&wvp, NHashedString(), player);
		};
		answer();
		const long before = AllocationCount();
		for (auto _ : state)
		{
			answer();
		}
		state.counters["allocs_per_answer"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
		OVERWORLD_MOTION = false;
		delete player;
	}
	delete NSubroutineMgr::Instance;
	delete NTickableManager::Instance;
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_PlayerRenderAnswers);
} // namespace
