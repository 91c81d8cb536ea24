#include <benchmark/benchmark.h>

#include <SDL.h>


#include "AllocationCount.h"
#include "NDefinedInput.h"
#include "NInputControl.h"
#include "NInputHandler.h"
#include "NUtilVector.h"

// One frame of input: the poll with a game controller open (an SDL virtual device with
// SDL's own controller mapping), then the state of 29 controls of four bound inputs
// each (a key, a mouse button, a controller button and a stick direction), 116 inputs
// in all. Every allocation of the program is counted; a frame makes none once the
// snapshots' lists have grown.

namespace
{
const int Controls = 29;

NUtilVector<NInputControl> BoundControls()
{
	NUtilVector<NInputControl> controls;
	for (int i = 0; i < Controls; ++i)
	{
		NInputControl control;
		control.push(NDefinedInput::Button(NDefinedInput::Button_Key, 4 + i));
		control.push(NDefinedInput::Button(NDefinedInput::Button_Mouse, 1 + i % 5));
		control.push(NDefinedInput::Button(NDefinedInput::Button_Pad, i % 15));
		control.push(NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX + i % 6, i % 2 ? 1.0f : -1.0f));
		controls.push(control);
	}
	return controls;
}
} // namespace


static void BM_PollAndReadControls(benchmark::State& state)
{
	if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0 ||
	    SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, 15, 0) < 0)
	{
		state.SkipWithError(SDL_GetError());
		return;
	}
	NInputHandler* input = NInputHandler::GetInstance();
	input->InitInputDevices(nullptr, nullptr, false, true, true);
	NUtilVector<NInputControl> controls = BoundControls();
	float time = 0.0f;
	auto frame = [&]
	{
		input->poll(1.0f / 64.0f, HLD_GameController);
		time += 1.0f / 64.0f;
		for (NInputControl& control : controls)
		{
			bool active = false;
			bool fromMouseMotion = false;
			EHighLevelDevice device = HLD_GameController;
			benchmark::DoNotOptimize(control.GetState(false, active, fromMouseMotion, device, time));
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
	state.counters["inputs"] = Controls * 4;
	NInputHandler::DestroyInstance();
	SDL_Quit();
}
BENCHMARK(BM_PollAndReadControls);
