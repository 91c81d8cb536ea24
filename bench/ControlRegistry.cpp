#include <benchmark/benchmark.h>

#include <SDL_scancode.h>

#include "AllocationCount.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NDefinedInput.h"
#include "NInputHandler.h"

// One frame of the control registry: the engine pass and one game step over the engine's five
// groups with their default bindings (116 inputs, Escape held on Pause and Cancel) and an
// eight-control gameplay group whose four moves form a 2D control, with two of those moves held
// (a diagonal) and two keys held on one control (a running ramp); then 20 queries of the
// gameplay group and the engine's hotkey and menu reads by name. Every allocation of the program
// is counted; a frame makes none.

namespace
{
const char* const Controls[8] = {"Up", "Down", "Left", "Right", "Jump", "Interact", "Attack", "Map"};
const SDL_Scancode Keys[8] = {SDL_SCANCODE_W,     SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D,
                              SDL_SCANCODE_SPACE, SDL_SCANCODE_E, SDL_SCANCODE_J, SDL_SCANCODE_M};

void RegisterGameplay(NControlConfig* registry)
{
	const NHashedString group("Gameplay");
	registry->RegisterGroup(group, true, false, false, false);
	for (int i = 0; i < 8; ++i)
	{
		registry->RegisterControl(group, NHashedString(Controls[i]), false);
		registry->AddInputForControl(group, NHashedString(Controls[i]),
		                             NDefinedInput::Button(NDefinedInput::Button_Key, Keys[i]));
	}
	registry->AddInputForControl(group, NHashedString("Jump"),
	                             NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_K));
	registry->RegisterControl2D(group, NHashedString("Up"), NHashedString("Down"), NHashedString("Right"),
	                            NHashedString("Left"));
}
} // namespace

static void BM_TickAndQueryControls(benchmark::State& state)
{
	NBaseGame* game = NBaseGame::GetInstance();
	NControlConfig* registry = NControlConfig::GetInstance();
	game->CreateControls();
	game->SetUpDefaultControlBindings();
	RegisterGameplay(registry);
	NInputHandler* input = NInputHandler::GetInstance();
	for (SDL_Scancode held : {SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_SPACE, SDL_SCANCODE_K, SDL_SCANCODE_ESCAPE})
	{
		input->current.keys[held] = 1;
	}
	const NHashedString gameplay("Gameplay");
	// What the frame loop, the menus and timed subroutines read of the engine's groups.
	const NHashedString engineReads[][2] = {
	    {NHashedString("General"), NHashedString("Pause")},     {NHashedString("Utility"), NHashedString("Screenshot")},
	    {NHashedString("Menus"), NHashedString("NavUp")},       {NHashedString("Menus"), NHashedString("NavDown")},
	    {NHashedString("Menus"), NHashedString("Accept")},      {NHashedString("Menus"), NHashedString("Cancel")},
	    {NHashedString("GameTimeSubs"), NHashedString("Accept")},
	};
	NHashedString names[8];
	for (int i = 0; i < 8; ++i)
	{
		names[i] = NHashedString(Controls[i]);
	}
	const float step = 1.0f / 64.0f;
	float time = 0.0f;
	auto frame = [&]
	{
		time += step;
		registry->Tick(step, time, NControlPass_EngineFrame);
		registry->Tick(step, time, NControlPass_GameStep);
		for (int i = 0; i < 5; ++i)
		{
			const NHashedString& name = names[(i * 3) % 8];
			benchmark::DoNotOptimize(registry->GetValue(gameplay, name));
			benchmark::DoNotOptimize(registry->IsDown(gameplay, name, 0.5f));
			benchmark::DoNotOptimize(registry->IsDownEdge(gameplay, name, 0.5f));
			benchmark::DoNotOptimize(registry->IsRepeating(gameplay, name));
		}
		for (const NHashedString* read : engineReads)
		{
			benchmark::DoNotOptimize(registry->IsDownEdge(read[0], read[1], 0.5f));
			benchmark::DoNotOptimize(registry->IsRepeating(read[0], read[1]));
		}
	};
	frame();
	frame();
	const long before = AllocationCount();
	for (auto _ : state)
	{
		frame();
	}
	state.counters["allocs_per_frame"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.counters["groups"] = registry->GetNumGroups();
	if (!registry->IsDown(NHashedString("Menus"), NHashedString("Cancel"), 0.5f))
	{
		state.SkipWithError("the engine's defaults are not bound");
	}
	delete registry;
	NInputHandler::DestroyInstance();
	delete game;
}
BENCHMARK(BM_TickAndQueryControls);
