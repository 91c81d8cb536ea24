#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "NAnimComponent.h"
#include "NBaseGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NEntity.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"

// One render tick of 200 animated sprites as the game draws a busy room: the tick list advances
// every sheet animation, then each sprite's component answers its texture matrix ("uvMat": frame,
// facing modifiers) and its quantized world-view-projection ("wvpMat"). The mappings belong to no
// program, so the cost is the answering alone; the heap allocations per tick stay at 0.

namespace
{
const int SPRITES = 200;

void BM_SpriteRenderTick(benchmark::State& state)
{
	NBaseGame* game = new NBaseGame();
	NCore::Instance = game;
	NCamera camera;
	camera.toggleOrthographic(true, 224.0f);
	{
		std::vector<std::unique_ptr<NEntity>> sprites;
		for (int i = 0; i < SPRITES; ++i)
		{
			sprites.push_back(std::make_unique<NEntity>());
			NEntity& entity = *sprites.back();
			NSpatialComponent* spatial = entity.AddComponent<NSpatialComponent>();
			spatial->currentState.position = NVec3(1.25f * i, 0.5f * i, 0.0f);
			spatial->currentState.velocity = NVec3((float)(i % 3) - 1.0f, 0.0f, 0.0f);
			spatial->Init();
			entity.AddComponent<NCameraComponent>()->camera = &camera;
			entity.AddComponent<NSpriteComponent>();
			NAnimComponent* anim = entity.AddComponent<NAnimComponent>();
			anim->HACK_StripSheetFixup(8, 0.5f + 0.125f * (i % 4), true, false);
			anim->elapsed = 0.01f * i;
		}
		NShaderParamMapping uv("uvMat", nullptr, ESPT_MATRIX, 1);
		NShaderParamMapping wvp("wvpMat", nullptr, ESPT_MATRIX, 1);
		game->gameDelta = 1.0f / 64.0f;
		auto tick = [&]
		{
			game->update_render();
			for (std::unique_ptr<NEntity>& entity : sprites)
			{
				NSpriteComponent* sprite = entity->GetComponent<NSpriteComponent>();
				sprite->SetParam(&uv, NHashedString(), sprite);
				sprite->SetParam(&wvp, NHashedString(), sprite);
			}
		};
		tick();
		const long before = AllocationCount();
		for (auto _ : state)
		{
			tick();
		}
		state.counters["allocs_per_tick"] =
		    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
		state.SetItemsProcessed(state.iterations() * SPRITES);
	}
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_SpriteRenderTick)->Unit(benchmark::kMicrosecond);
} // namespace
